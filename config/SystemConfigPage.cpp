/*
 * Gives every system configuration page its view of the project. Each accessor asks the project
 * manager on every call instead of caching the result.
 */
#include "config/SystemConfigPage.h"

#include "project/CProjectManager.h"

SystemConfigPage::SystemConfigPage(ResourceLibrary& resources, CProjectManager& project, int templateId)
    : CBCGPPropertyPage(resources, templateId), m_project(project) {}

SystemConfigBlock& SystemConfigPage::Block() const {
    return m_project.GetSystemConfig().Block();
}

const CHardwareConfig& SystemConfigPage::Hardware() const {
    return m_project.GetConfigCollection().HardwareConfig;
}

const CAddrTypeTable& SystemConfigPage::AddrTypes() const {
    return m_project.GetConfigCollection().AddrTypeTable;
}

int32_t SystemConfigPage::ModelId() const {
    const CDeviceType* model = m_project.GetCurrentModel();
    // A null model reads as id 0 rather than failing.
    return model ? model->ID : 0;
}

void SystemConfigPage::MarkModified() const {
    m_project.SetModified(true);
}
