#pragma once
#include <functional>

class CProjectManager;

// Keeps the operands of a project naming what they named across a change of the symbols or the program units: a
// symbol renamed, cleared, moved to another address or deleted, a subroutine renamed, relabelled, turned into
// another kind of unit or deleted. What each operand text names is worked out from what it resolved to before the
// change; after the change every operand of every unit, open or not, and of the networks their undo and redo steps
// hold, whose text names something else is rewritten in its own form. A symbol's name keeps naming the symbol of
// that name wherever it now is; a name that is gone becomes the name its address has now, else the address. An
// address stays, and an address ":" name takes the name the address has now. A call keeps calling its subroutine,
// however it was written (its label, its name, the name of a symbol on its label, or both forms): it takes the
// subroutine's label, or the name shown for that label. Calls of a subroutine that is deleted or no longer a
// subroutine keep its label, and their text where they named it by a name; operands their element refused before
// the change keep their text. Nothing else rewrites operands: opening a project or changing its model keeps them
// as stored.
namespace OperandRebinding {

// Runs the change, then rewrites the operands it left naming something else. Without a document, or one without
// program units, only the change runs.
void Follow(CProjectManager* document, const std::function<void()>& change);

} // namespace OperandRebinding
