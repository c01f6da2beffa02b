/*
 * Looks node types up in a project document's ladder node type table. The document is either the
 * installed one or the one an archive belongs to. Each step passes a null on, so a missing
 * document or table gives null.
 */
#include "ladder/LadderNodeTypes.h"

#include "ladder/NodeTypeIds.h"
#include "project/ArchiveDocument.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

namespace {

const CLadderNodeTypeTable* NodeTypeTable(CProjectManager* document) {
    return document ? &document->GetConfigCollection().LadderNodeTypeTable : nullptr;
}

const CLadderNodeType* FindIn(const CLadderNodeTypeTable* table, int nodeTypeId) {
    return table ? table->FindLadderNodeType(nodeTypeId) : nullptr;
}

} // namespace

const CLadderNodeType* FindLadderNodeType(int nodeTypeId) {
    return FindIn(NodeTypeTable(GetProjectManager()), nodeTypeId);
}

const CLadderNodeType* FindLadderNodeType(const CArchive& ar, int nodeTypeId) {
    return FindIn(NodeTypeTable(ArchiveProject(ar)), nodeTypeId);
}

const CLadderNodeType* FindUserInstNodeType(const CArchive& ar, const QString& name) {
    const CLadderNodeTypeTable* table = NodeTypeTable(ArchiveProject(ar));
    if (!table)
        return nullptr;
    // This is a linear scan that compares names only for ids NodeTypeId::IsUserInstruction
    // accepts, so a built-in type with the same name is never returned; the first match wins.
    for (const CLadderNodeType* type : table->Records()) {
        if (NodeTypeId::IsUserInstruction(type->ID) && type->Name == name)
            return type;
    }
    return nullptr;
}

int LadderWireType(int nodeTypeId) {
    const CLadderNodeType* type = FindLadderNodeType(nodeTypeId);
    // The answer is 0 also when no document is installed, because the look-up then finds no type.
    return type ? type->WireType : 0;
}
