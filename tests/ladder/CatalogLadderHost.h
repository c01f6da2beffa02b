#pragma once
#include "StubLadderHost.h"
#include "ladder/LadderCatalog.h"

#include <QHash>
#include <QString>
#include <vector>

// A project stand-in that also answers the node-graph catalog: node types with a wire type and parameter
// directions, user instructions by id and name, and the two refusal texts of pasted user instructions.
class CatalogLadderHost : public StubLadderHost, public LadderCatalog {
public:
    struct NodeType {
        int wireType = 0;
        std::vector<int> directions;
    };

    CatalogLadderHost();

    const LadderCatalog* GetCatalog() const override { return this; }

    int GetWireType(int nodeTypeId) const override;
    std::optional<std::vector<int>> GetParamDirections(int nodeTypeId) const override;
    std::optional<QString> GetUserInstName(int nodeTypeId) const override;
    std::optional<UserInstruction> FindUserInst(const QString& name) const override;
    QString LoadString(int id) const override { return strings.value(id); }

    // Adds a user instruction as a box node type with inputs only.
    void AddUserInst(int id, const QString& name, int paramCount);

    QHash<int, NodeType> nodeTypes;
    QHash<int, QString> userInstNames;
    QHash<int, QString> strings;
};
