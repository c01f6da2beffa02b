#pragma once
#include "platform/Object.h"

class CLadderNode;
class CLogicProg;
class CNetwork;
class CTextBox;

// One place in a ladder program: a program unit, one of its networks, a node of that network and, for a use of
// an element, the operand's text box (null for a compile error). It refers to the ladder objects, owning none.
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
