#pragma once
#include "ladder/CDrawRectModel.h"
#include "ladder/CLadderDiagramModel.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/CLogicProgModel.h"
#include "ladder/CNetworkControlModel.h"
#include "ladder/CNetworkModel.h"
#include "ladder/CTextBoxModel.h"
#include "ladder/CUnknownNodeModel.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CLadderNodeTypeTable;

// The one model per entity class and per node type that the project document keeps; entities find theirs
// on every use. Node models are kept in list order with an index by node type id.
class CModelCollection {
public:
    CModelCollection() = default;
    CModelCollection(const CModelCollection&) = delete;
    CModelCollection& operator=(const CModelCollection&) = delete;

    // Replaces the node models: the structural ones 1000 to 1006, then one per node type in table order,
    // each with its symbol built. A second node type with an id already served gets no model.
    void BuildNodeModels(const CLadderNodeTypeTable& nodeTypes);
    // The model of the node type, or the unknown-element model when no model has the id; never null.
    const CLadderNodeModel* FindModel(int nodeTypeId) const;
    // Appends a model (its symbol built by the caller); false, and nothing added, when a model has its id
    // already.
    bool AppendModel(std::unique_ptr<CLadderNodeModel> model);
    // Removes and deletes the model of the id; nothing when there is none. Always true.
    bool RemoveModel(int nodeTypeId);
    const std::vector<std::unique_ptr<CLadderNodeModel>>& GetNodeModels() const { return m_nodeModels; }

    const CTextBoxModel& GetTextBoxModel() const { return m_textBoxModel; }
    const CDrawRectModel& GetDrawRectModel() const { return m_drawRectModel; }
    const CLadderDiagramModel& GetLadderDiagramModel() const { return m_diagramModel; }
    const CLogicProgModel& GetLogicProgModel() const { return m_logicProgModel; }
    const CNetworkModel& GetNetworkModel() const { return m_networkModel; }
    const CNetworkControlModel& GetNetworkControlModel() const { return m_networkControlModel; }

private:
    // Builds the model's symbol, then appends it.
    void AppendBuilt(std::unique_ptr<CLadderNodeModel> model, const CLadderNodeTypeTable& nodeTypes);

    std::vector<std::unique_ptr<CLadderNodeModel>> m_nodeModels;
    std::unordered_map<int, CLadderNodeModel*> m_byId;
    CUnknownNodeModel m_unknownModel;
    CDrawRectModel m_drawRectModel;
    CTextBoxModel m_textBoxModel;
    CLadderDiagramModel m_diagramModel;
    CLogicProgModel m_logicProgModel;
    CNetworkModel m_networkModel;
    CNetworkControlModel m_networkControlModel;
};
