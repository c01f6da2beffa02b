#pragma once
#include "platform/Object.h"

class CLadderNode;
class CLogicProg;
class CNetwork;
class CTextBox;

// One place in a ladder program that the user can be taken to: a program unit, one of its networks, a node of
// that network and one of the node's operand boxes. Records of compile errors leave the operand null. The
// pointers only refer to the project's objects.
class CLocateInfoNode : public CObject {
public:
    CLocateInfoNode() = default;
    CLocateInfoNode(CLogicProg* unit, CNetwork* network, CLadderNode* node, CTextBox* operand = nullptr)
        : Unit(unit), Network(network), Node(node), Operand(operand) {}
    CLocateInfoNode(const CLocateInfoNode&) = default;
    CLocateInfoNode& operator=(const CLocateInfoNode&) = default;

    CLogicProg* Unit = nullptr;
    CNetwork* Network = nullptr;
    CLadderNode* Node = nullptr;
    CTextBox* Operand = nullptr;
};
