#pragma once
#include "project/OperandContext.h"

#include <QString>

class CLadderNode;

// Appends two blanks and the address text of each operand of the node, in operand order: what the operand names
// (a symbol stands for its address). With `validate` each operand is first checked against its parameter of the
// node's type, and the first one refused ends the call with false. The check works on a copy, so the node keeps
// its texts as they are.
bool AppendNodeOperands(const OperandContext& context, QString& text, const CLadderNode& node, bool validate);
// The same on the installed project document.
bool AppendNodeOperands(QString& text, const CLadderNode& node, bool validate);

// The address text of one operand text standing at parameter `index` of a node type, as AppendNodeOperands writes
// it; false when `validate` is set and the check refuses the text.
bool OperandAddress(const OperandContext& context, int nodeTypeId, int index, const QString& text, bool validate,
                    QString& address);
