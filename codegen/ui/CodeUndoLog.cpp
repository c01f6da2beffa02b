/*
 * Mirrors the edit control's undo history as two stacks of action types, the most recent at the
 * back. OnStepStarted pushes the pending type and empties redo, while OnUndone and OnRedone move
 * the top type between the stacks. The stacks match the control only while it reports every step.
 * Names lists a stack from the top down through ActionName.
 */
#include "codegen/ui/CodeUndoLog.h"

#include "platform/PromptPort.h"

#include <algorithm>

QString CodeUndoLog::ActionName(quint32 type) {
    // The low byte is ignored: 0x105 names as Typing (0x100). Unknown (0x80000000) falls to the
    // default string.
    switch (type & ~0xFFu) {
    case CutIn:
        return PromptPort::LoadString(34507);
    case Typing:
        return PromptPort::LoadString(34508);
    case Cut:
        return PromptPort::LoadString(34512);
    case Paste:
        return PromptPort::LoadString(34513);
    case Delete:
        return PromptPort::LoadString(34509);
    case Backspace:
        return PromptPort::LoadString(34514);
    case Indent:
        return PromptPort::LoadString(34510);
    case 0x2000:
    case 0x4000:
    case 0x10000:
    case 0x20000:
    case 0x40000:
        return QStringLiteral("noNameAction");
    default:
        return PromptPort::LoadString(34511);
    }
}

void CodeUndoLog::OnStepStarted() {
    // Records whatever type the view last set.
    m_undo.push_back(m_pending);
    m_redo.clear();
}

void CodeUndoLog::OnUndone() {
    // An undo with nothing recorded is ignored rather than underflowing.
    if (m_undo.empty())
        return;
    m_redo.push_back(m_undo.back());
    m_undo.pop_back();
}

void CodeUndoLog::OnRedone() {
    if (m_redo.empty())
        return;
    m_undo.push_back(m_redo.back());
    m_redo.pop_back();
}

void CodeUndoLog::Clear() {
    m_undo.clear();
    m_redo.clear();
}

QStringList CodeUndoLog::UndoNames() const {
    return Names(m_undo);
}

QStringList CodeUndoLog::RedoNames() const {
    return Names(m_redo);
}

QStringList CodeUndoLog::Names(const std::vector<quint32>& steps) {
    QStringList names;
    // Walking in reverse puts the most recent step first.
    std::for_each(steps.rbegin(), steps.rend(), [&names](quint32 type) { names << ActionName(type); });
    return names;
}
