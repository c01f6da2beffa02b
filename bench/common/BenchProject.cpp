/*
 * Builds the bench's project: installs the code extension on a document made with the optional
 * monitor, then loads the QX3-16MR configuration from the source catalog, aborting the process
 * when that model is absent or fails to load.
 */
#include "bench/common/BenchProject.h"

#include "codegen/CodeProjectExtension.h"
#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <utility>
#include "tests/support/TestPaths.h"

BenchProject::BenchProject(std::unique_ptr<OnlineMonitor> monitor) : m_document(std::move(monitor)) {
    auto extension = std::make_unique<CodeProjectExtension>(m_document);
    // The reference is taken before ownership moves into the document.
    CodeProjectExtension& installed = *extension;
    m_document.SetExtension(std::move(extension));
    const ProgramFolder::ScopedOverride folder(TestPaths::Source(u"/catalog"));
    m_devices.LoadDeviceTypes();
    for (int i = 0; i < m_devices.GetCount(); ++i) {
        if (m_devices.GetAt(i)->Name == QLatin1String("QX3-16MR") &&
            m_document.GetConfigCollection().LoadSystemConfig(*m_devices.GetAt(i))) {
            installed.ModelCatalogsLoaded();
            return;
        }
    }
    std::abort(); // the shipped catalog does not load
}
