#include "ladder/LadderNodeTypes.h"

#include "ladder/NodeTypeIds.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

namespace {

const CLadderNodeTypeTable* NodeTypeTable() {
    CProjectManager* document = GetProjectManager();
    return document ? &document->GetConfigCollection().LadderNodeTypeTable : nullptr;
}

} // namespace

const CLadderNodeType* FindLadderNodeType(int nodeTypeId) {
    const CLadderNodeTypeTable* table = NodeTypeTable();
    return table ? table->FindLadderNodeType(nodeTypeId) : nullptr;
}

const CLadderNodeType* FindUserInstNodeType(const QString& name) {
    const CLadderNodeTypeTable* table = NodeTypeTable();
    if (!table)
        return nullptr;
    for (const CLadderNodeType* type : table->Records()) {
        if (type->ID >= NodeTypeId::UserInstructionFirst && type->Name == name)
            return type;
    }
    return nullptr;
}

int LadderWireType(int nodeTypeId) {
    const CLadderNodeType* type = FindLadderNodeType(nodeTypeId);
    return type ? type->WireType : 0;
}
