#pragma once
#include <QStringList>

// An editor's undo and redo history as the toolbar's drop-downs show it: the names of the steps, the most
// recent first, and undoing or redoing several steps at once.
class UndoHistory {
public:
    static constexpr unsigned kUndoCommand = 57643;
    static constexpr unsigned kRedoCommand = 57644;

    virtual ~UndoHistory() = default;

    virtual QStringList GetUndoNames() const = 0;
    virtual QStringList GetRedoNames() const = 0;
    // Undoes (kUndoCommand) or redoes (kRedoCommand) that many steps, the most recent first.
    virtual void UndoRedoSteps(unsigned command, int steps) = 0;
};
