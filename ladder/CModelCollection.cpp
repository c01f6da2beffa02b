/*
 * Builds and owns the node models: the structural ones first, then one per node type from the
 * table, each with its symbol built. Lookups go through the id map, which points into the owning
 * vector. AppendModel refuses a duplicate id, so the first model with an id wins, and an unknown
 * id falls back to m_unknownModel.
 */
#include "ladder/CModelCollection.h"

#include "ladder/CBranchModels.h"
#include "ladder/NodeTypeIds.h"
#include "project/CLadderNodeType.h"

#include <algorithm>

void CModelCollection::BuildNodeModels(const CLadderNodeTypeTable& nodeTypes) {
    m_nodeModels.clear();
    m_byId.clear();
    // The structural models come before the table's, so a table type that reuses one of their ids
    // is refused and gets no model.
    for (const int id : {NodeTypeId::Junction, NodeTypeId::LinkNode, NodeTypeId::EmptyWire, NodeTypeId::LeftRail,
                         NodeTypeId::RightRail})
        AppendBuilt(std::make_unique<CLadderNodeModel>(id), nodeTypes);
    AppendBuilt(std::make_unique<CSeriesBranchModel>(), nodeTypes);
    AppendBuilt(std::make_unique<CParallelBranchModel>(), nodeTypes);
    for (const CLadderNodeType* type : nodeTypes.Records()) {
        auto model = std::make_unique<CLadderNodeModel>(type->ID);
        model->SetName(type->Name);
        AppendBuilt(std::move(model), nodeTypes);
    }
}

void CModelCollection::AppendBuilt(std::unique_ptr<CLadderNodeModel> model, const CLadderNodeTypeTable& nodeTypes) {
    model->BuildSymbol(nodeTypes);
    AppendModel(std::move(model));
}

const CLadderNodeModel* CModelCollection::FindModel(int nodeTypeId) const {
    const auto found = m_byId.find(nodeTypeId);
    return found == m_byId.end() ? &m_unknownModel : found->second;
}

bool CModelCollection::AppendModel(std::unique_ptr<CLadderNodeModel> model) {
    if (!model || m_byId.contains(model->GetNodeTypeId()))
        return false;
    m_byId.emplace(model->GetNodeTypeId(), model.get());
    m_nodeModels.push_back(std::move(model));
    return true;
}

bool CModelCollection::RemoveModel(int nodeTypeId) {
    const auto found = m_byId.find(nodeTypeId);
    if (found == m_byId.end())
        return true;
    const CLadderNodeModel* model = found->second;
    // The map entry is erased first; erasing the vector entry then destroys the model itself.
    m_byId.erase(found);
    std::erase_if(m_nodeModels, [model](const auto& m) { return m.get() == model; });
    return true;
}
