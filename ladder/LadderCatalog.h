#pragma once
#include <QString>

#include <optional>
#include <vector>

// What the node graph asks of the project: the model's node types, the project's user instructions and the
// texts of its refusals. The project document answers through its LadderHost.
class LadderCatalog {
public:
    struct UserInstruction {
        int id = 0;
        int paramCount = 0;
    };

    virtual ~LadderCatalog() = default;

    // 1 contact, 2 box, 3 coil; 0 otherwise and for an id without a node type.
    virtual int GetWireType(int nodeTypeId) const = 0;
    // The directions of the node type's parameters in order (1 input, 2 output, 3 both); nothing without a node
    // type of that id.
    virtual std::optional<std::vector<int>> GetParamDirections(int nodeTypeId) const = 0;
    virtual std::optional<QString> GetUserInstName(int nodeTypeId) const = 0;
    virtual std::optional<UserInstruction> FindUserInst(const QString& name) const = 0;
    virtual QString LoadString(int id) const = 0;
};

// The catalog of the installed project, or null.
const LadderCatalog* GetLadderCatalog();
