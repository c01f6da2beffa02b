#pragma once
#include "platform/UndoHistory.h"

class CLogicProgView;

// A ladder window's undo and redo steps as the toolbar's drop-downs ask for them.
class LadderViewUndoHistory : public UndoHistory {
public:
    explicit LadderViewUndoHistory(CLogicProgView& view) : m_view(view) {}

    QStringList GetUndoNames() const override;
    QStringList GetRedoNames() const override;
    void UndoRedoSteps(unsigned command, int steps) override;

private:
    CLogicProgView& m_view;
};
