#pragma once
#include "StubLadderHost.h"

#include <QString>
#include <vector>

class CLadderNodeType;

// A test project whose model has a few node types (contacts 1 and 2, coils 3, 11 and 15, boxes 201 "MOV" and
// 210 "ADD"), where user instructions register their node types, and whose string table holds the two
// refusal texts of pasted user instructions. Installed for its lifetime.
class NodeTypeProject {
public:
    NodeTypeProject();
    ~NodeTypeProject();
    NodeTypeProject(const NodeTypeProject&) = delete;
    NodeTypeProject& operator=(const NodeTypeProject&) = delete;

    // Parameter directions: 1 input, 2 output, 3 both.
    void AddNodeType(int id, const QString& name, int wireType, const std::vector<int>& directions);
    // As a user instruction registers itself: a box with inputs only.
    void AddUserInst(int id, const QString& name, int paramCount);
    void RemoveNodeType(int id);

    StubLadderHost host;
};
