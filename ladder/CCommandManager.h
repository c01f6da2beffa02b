#pragma once
#include "ladder/CEditCommand.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// A program unit's undo and redo lists; the last command of each is the next to run. Not stored: the history
// starts empty when a unit is created or read.
class CCommandManager : public CObject {
public:
    using CommandList = std::vector<std::unique_ptr<CEditCommand>>;

    CCommandManager() = default;
    CCommandManager(const CCommandManager&) = delete;
    CCommandManager& operator=(const CCommandManager&) = delete;

    void AddCommand(std::unique_ptr<CEditCommand> command);
    void ClearUndo() { m_undo.clear(); }
    void ClearRedo() { m_redo.clear(); }
    // The redo list handed over whole, leaving it empty; RestoreRedo puts one back in its place.
    CommandList TakeRedo() { return std::exchange(m_redo, {}); }
    void RestoreRedo(CommandList redo) { m_redo = std::move(redo); }
    // Removes the last undo command without running it.
    void RemoveLastUndo();
    void MoveUndoToRedo();
    void MoveRedoToUndo();

    qsizetype GetUndoCount() const { return qsizetype(m_undo.size()); }
    qsizetype GetRedoCount() const { return qsizetype(m_redo.size()); }
    // Put the command names in front of `names`, so that the most recent command comes first.
    void GetUndoNames(QStringList& names) const;
    void GetRedoNames(QStringList& names) const;
    // Visits the operands of every step of both lists.
    void VisitOperandTexts(const OperandTextVisit& visit);

    // Runs the last command on the unit and moves it to the other list. A command that fails shows its error,
    // leaves the unit as it was and stays where it is; false then, and when there is nothing to run.
    bool Undo(CLogicProg& unit);
    bool Redo(CLogicProg& unit);

private:
    using Step = void (CEditCommand::*)(CLogicProg*);

    static bool Run(CommandList& from, CommandList& to, Step step, CLogicProg& unit);

    static void Move(CommandList& from, CommandList& to);
    static void PrependNames(const CommandList& commands, QStringList& names);

    CommandList m_undo;
    CommandList m_redo;
};
