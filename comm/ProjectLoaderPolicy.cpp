/*
 * Answers the loader from the open project: model names come from its device catalog and the
 * update type from its current model, or from the package head when the project has no model.
 */
#include "comm/ProjectLoaderPolicy.h"

#include "project/CProjectManager.h"
#include "project/PackageHeader.h"

QString ProjectLoaderPolicy::ModelName(int deviceId) const {
    const CDeviceType* type = m_project.GetDeviceTypes().FindDeviceType(deviceId);
    return type ? type->Name : QString();
}

int32_t ProjectLoaderPolicy::UpdateType(const PackageHeader& header) const {
    const CDeviceType* model = m_project.GetCurrentModel();
    return model ? model->UpdateType : static_cast<int32_t>(header.DeviceInfo().UpdateType);
}
