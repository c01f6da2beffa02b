#pragma once
#include <QString>

class CLogicProg;

// Edits of a program unit recorded the way the editor's commands record them, for the undo tests.
namespace UnitEdits {
// Network and range positions are 0-based.
void EditTitle(CLogicProg& unit, int network, const QString& text);
// Sets the first operand of the first node that has one.
void EditOperand(CLogicProg& unit, int network, const QString& text);
QString FirstOperand(CLogicProg& unit, int network);
// Deletes one network with a CCmdDeleteNetwork; false when the unit refuses (its only network).
bool DeleteOne(CLogicProg& unit, int network);
// Deletes `count` networks from `first` on with one CCmdChangeLogicProg (operation delete).
void DeleteRange(CLogicProg& unit, int first, int count);
// Copies `count` networks from `first` on as "NetworkList" and pastes them in front of network `before`.
bool CopyAndPaste(CLogicProg& unit, int first, int count, int before);
} // namespace UnitEdits
