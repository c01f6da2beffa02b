/*
 * Loads the QX3-16MR catalog from the source tree's catalog folder and builds the stub host's node
 * models from the project's ladder node-type table. AddNodeType extends that table afterwards and
 * rebuilds the models so they include the new type. The program folder override lasts only while
 * the constructor runs.
 */
#include "CatalogLadderProject.h"

#include "platform/ProgramFolder.h"
#include "project/CConfigCollection.h"
#include "project/CDeviceTypeCollection.h"

#include <stdexcept>
#include "tests/support/TestPaths.h"

CatalogLadderProject::CatalogLadderProject() {
    const ProgramFolder::ScopedOverride programFolder(TestPaths::Source(u"/catalog"));
    CDeviceTypeCollection devices;
    devices.LoadDeviceTypes();
    // The first device type of that name whose system configuration loads is the one used; if none
    // loads, construction throws.
    for (int i = 0; i < devices.GetCount(); ++i) {
        if (devices.GetAt(i)->Name == QLatin1String("QX3-16MR") &&
            GetProjectManager()->GetConfigCollection().LoadSystemConfig(*devices.GetAt(i))) {
            host.models.BuildNodeModels(NodeTypes());
            return;
        }
    }
    throw std::runtime_error("the catalog of QX3-16MR does not load");
}

CLadderNodeTypeTable& CatalogLadderProject::NodeTypes() {
    return GetProjectManager()->GetConfigCollection().LadderNodeTypeTable;
}

CLadderNodeType& CatalogLadderProject::AddNodeType(int id, const QString& name, int wireType,
                                                   const std::vector<std::pair<int, QString>>& params) {
    auto type = std::make_unique<CLadderNodeType>();
    type->ID = id;
    type->Name = name;
    type->WireType = wireType;
    for (const auto& [direction, paramName] : params) {
        auto param = std::make_unique<CParaType>();
        param->Direction = direction;
        param->Name = paramName;
        type->Params.push_back(std::move(param));
    }
    // The reference is taken before ownership moves into the table; the object itself does not
    // move, so the reference stays valid while the table holds it.
    CLadderNodeType& added = *type;
    NodeTypes().Add(std::move(type));
    host.models.BuildNodeModels(NodeTypes());
    return added;
}
