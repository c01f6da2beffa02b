#pragma once
#include <QString>
#include <functional>

// Called with an operand of a ladder element: the element's node type, the operand's 0-based parameter index and
// its text, which the call may change; true when it did.
using OperandTextVisit = std::function<bool(int nodeTypeId, int paramIndex, QString& text)>;
