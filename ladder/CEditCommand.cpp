/*
 * Default undo and redo for an edit step; both do nothing.
 */
#include "ladder/CEditCommand.h"

void CEditCommand::Undo(CLogicProg*) {}

void CEditCommand::Redo(CLogicProg*) {}
