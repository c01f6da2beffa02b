#pragma once
#include <QByteArray>

class CLogicProg;

// For the targets that edit a program unit: the unit's networks as the clipboard and the undo steps store them.
namespace Fuzz {

// The networks' stream; an edit that made a network the project cannot store aborts the run with `what`.
QByteArray StoredNetworks(const CLogicProg& unit, const char* what);
// What an edit of the unit must keep: refused (no new undo step), the unit is as it was; done (one step), its
// networks store and read back byte for byte, undo gives the unit back as it was and redo as the edit left it.
// Leaves the unit as it was.
void RequireUndoableEdit(CLogicProg& unit, const QByteArray& before, qsizetype stepsBefore);

// No network, diagram or node of the unit is active any more.
void ClearActive(CLogicProg& unit);

} // namespace Fuzz
