#include "project/CDeviceTypeCollection.h"

#include "platform/ProgramFolder.h"
#include "platform/ProjectArena.h"
#include "project/base/CXmlDocumentWrapper.h"
#include "project/base/CXmlNodeListWrapper.h"
#include "project/base/RelativePath.h"

#include <algorithm>
#include <iterator>

namespace {

// The model folder lies inside the program folder, and the files named in the model inside the model folder:
// the hardware description is read and the firmware images go to the PLC.
bool NamesContainedFiles(const CDeviceType& type) {
    const QString* const paths[] = {&type.Path, &type.HardwareConfig, &type.SysFile, &type.SysFile_2};
    return std::all_of(std::begin(paths), std::end(paths),
                       [](const QString* path) { return IsContainedRelativePath(*path); });
}

} // namespace

bool CDeviceTypeCollection::LoadDeviceTypes() {
    // The catalog outlives the project whose read loads it.
    const ProjectArena::Scope outside(nullptr);
    m_types.clear();
    CXmlDocumentWrapper document;
    if (!document.Load(ProgramFolder::File(QStringLiteral("devicetype.xml"))))
        return false;
    CXmlNodeListWrapper elements = document.GetDocumentElement().FindChildren(QStringLiteral("DeviceType"));
    const int count = elements.GetCount();
    for (int i = 0; i < count; ++i) {
        auto type = std::make_shared<CDeviceType>();
        if (type->ReadDeviceType(elements.NextNode()) && NamesContainedFiles(*type))
            m_types.push_back(std::move(type));
    }
    return true;
}

CDeviceType* CDeviceTypeCollection::FindDeviceType(int32_t id) const {
    for (const auto& type : m_types) {
        if (type->ID == id)
            return type.get();
    }
    return nullptr;
}
