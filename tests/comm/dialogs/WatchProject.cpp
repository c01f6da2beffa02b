/*
 * Supplies the fake monitor's lookups and the loading of the test model: values set by key are
 * written into the elements it is asked to watch, and the model loads from the source tree's
 * catalog.
 */
#include "tests/comm/dialogs/WatchProject.h"

#include "platform/ProgramFolder.h"
#include "project/CDeviceType.h"
#include "project/CProjectManager.h"

#include <QtEndian>
#include "tests/support/TestPaths.h"

void FakeWatchMonitor::WatchElement(CModAddr& element) {
    asked.push_back(element);
    // An element with no value set is only recorded, its Value and Status left untouched.
    const auto found = m_values.find({element.Width, element.Addr, element.Area, element.Count});
    if (found == m_values.end())
        return;
    // The value fills the first four bytes of Value, lowest byte first.
    qToLittleEndian(found->second, element.Value.data());
    element.Status = 0;
}

void FakeWatchMonitor::SetValue(int32_t width, uint16_t addr, uint16_t area, uint16_t count, uint32_t value) {
    m_values[{width, addr, area, count}] = value;
}

bool LoadWatchModel(CProjectManager& project) {
    // The override lasts until the function returns, covering every load below.
    const ProgramFolder::ScopedOverride catalog(TestPaths::Source(u"/catalog"));
    if (!project.GetDeviceTypes().LoadDeviceTypes())
        return false;
    CDeviceType* model = project.GetDeviceTypes().FindDeviceType(3140);
    if (!model)
        return false;
    project.SetCurrentModel(model);
    return project.GetConfigCollection().LoadSystemConfig(*model) && project.GetSymbolTables().LoadSystemSymbols(*model);
}
