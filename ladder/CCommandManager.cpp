/*
 * Keeps the undo and redo stacks as vectors whose back is the top. A step moves the command to the
 * other stack only after it completes without an exception. An exception is reported and leaves
 * the command in place.
 */
#include "ladder/CCommandManager.h"

#include "platform/ReportException.h"

void CCommandManager::AddCommand(std::unique_ptr<CEditCommand> command) {
    m_undo.push_back(std::move(command));
}

void CCommandManager::RemoveLastUndo() {
    if (!m_undo.empty())
        m_undo.pop_back();
}

void CCommandManager::MoveUndoToRedo() {
    Move(m_undo, m_redo);
}

void CCommandManager::MoveRedoToUndo() {
    Move(m_redo, m_undo);
}

void CCommandManager::Move(CommandList& from, CommandList& to) {
    // An empty list or a null command on top moves nothing, so a null top also blocks Run.
    if (from.empty() || !from.back())
        return;
    to.push_back(std::move(from.back()));
    from.pop_back();
}

void CCommandManager::GetUndoNames(QStringList& names) const {
    PrependNames(m_undo, names);
}

void CCommandManager::GetRedoNames(QStringList& names) const {
    PrependNames(m_redo, names);
}

void CCommandManager::VisitOperandTexts(const OperandTextVisit& visit) {
    // Undo commands are visited before redo commands, each list from its oldest command.
    for (CommandList* commands : {&m_undo, &m_redo}) {
        for (const std::unique_ptr<CEditCommand>& command : *commands) {
            if (command)
                command->VisitOperandTexts(visit);
        }
    }
}

void CCommandManager::PrependNames(const CommandList& commands, QStringList& names) {
    // Prepending while going from oldest to newest puts the newest first; a null command gives an
    // empty name, so the names keep their places.
    for (const std::unique_ptr<CEditCommand>& command : commands)
        names.prepend(command ? command->GetName() : QString());
}

bool CCommandManager::Undo(CLogicProg& unit) {
    return Run(m_undo, m_redo, &CEditCommand::Undo, unit);
}

bool CCommandManager::Redo(CLogicProg& unit) {
    return Run(m_redo, m_undo, &CEditCommand::Redo, unit);
}

bool CCommandManager::Run(CommandList& from, CommandList& to, Step step, CLogicProg& unit) {
    if (from.empty() || !from.back())
        return false;
    try {
        (from.back().get()->*step)(&unit);
    } catch (const std::exception& error) {
        ReportException(error);
        return false;
    }
    // Runs only after the step returns, so a failed command stays on its list.
    Move(from, to);
    return true;
}
