#pragma once
#include <QString>

class CLadderNodeType;

// The node types of the current project's model, with the user instructions' types registered beside them;
// every look-up answers null without a project document.

// The node type of that id.
const CLadderNodeType* FindLadderNodeType(int nodeTypeId);
// The user instruction's node type of that name.
const CLadderNodeType* FindUserInstNodeType(const QString& name);
// 1 contact, 2 box, 3 coil; 0 otherwise and for an id without a node type.
int LadderWireType(int nodeTypeId);
