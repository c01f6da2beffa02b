/*
 * Answers the toolbar's undo and redo drop-downs by asking the referenced ladder view for its step
 * names, and passes a chosen button and step count back to that view.
 */
#include "ladder/widgets/LadderViewUndoHistory.h"

#include "ladder/widgets/CLogicProgView.h"

QStringList LadderViewUndoHistory::GetUndoNames() const {
    QStringList names;
    m_view.GetUndoNames(names);
    return names;
}

QStringList LadderViewUndoHistory::GetRedoNames() const {
    QStringList names;
    m_view.GetRedoNames(names);
    return names;
}

void LadderViewUndoHistory::UndoRedoSteps(unsigned command, int steps) {
    m_view.UndoRedoSteps(command, steps);
}
