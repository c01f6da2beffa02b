#pragma once
#include <QStringList>
#include <QtGlobal>
#include <vector>

// The editor's own record of its undo and redo steps, typed by the user action that made each, since the
// edit control does not list them. The control tells it when a user action starts a new step and when a step
// is undone or redone; the view says beforehand what kind of action the user is taking.
class CodeUndoLog {
public:
    enum ActionType : quint32 {
        CutIn = 0,
        Typing = 0x100,
        Cut = 0x200,
        Paste = 0x400,
        Delete = 0x800,
        Backspace = 0x1000,
        Indent = 0x8000,
        // An action the view did not name beforehand (dragging text, the control's own line commands).
        Unknown = 0x80000000,
    };

    // The name of a step: its type with the low 8 bits cleared, as strings 34507-34514 name them,
    // "noNameAction" for the types without a name, string 34511 for any other.
    static QString ActionName(quint32 type);

    // The kind of the user action about to run; Unknown once it ran.
    void SetPendingType(quint32 type) { m_pending = type; }
    quint32 PendingType() const { return m_pending; }

    // A user action started a new undo step: it is recorded and every redo step is gone.
    void OnStepStarted();
    void OnUndone();
    void OnRedone();
    void Clear();

    // Names of the steps, the most recent first.
    QStringList UndoNames() const;
    QStringList RedoNames() const;
    int UndoCount() const { return int(m_undo.size()); }
    int RedoCount() const { return int(m_redo.size()); }

private:
    static QStringList Names(const std::vector<quint32>& steps);

    quint32 m_pending = Unknown;
    std::vector<quint32> m_undo;
    std::vector<quint32> m_redo;
};
