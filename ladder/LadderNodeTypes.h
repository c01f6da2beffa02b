#pragma once
#include <QString>

class CArchive;
class CLadderNodeType;

// The node types of a project's model, with the user instructions' types registered beside them. The editor
// asks the installed project document; the node stream asks the document of its archive. Every look-up answers
// null without a document.

// The node type of that id.
const CLadderNodeType* FindLadderNodeType(int nodeTypeId);
const CLadderNodeType* FindLadderNodeType(const CArchive& ar, int nodeTypeId);
// The user instruction's node type of that name.
const CLadderNodeType* FindUserInstNodeType(const CArchive& ar, const QString& name);
// 1 contact, 2 box, 3 coil; 0 otherwise and for an id without a node type.
int LadderWireType(int nodeTypeId);
