#pragma once
#include <QObject>
#include <QStringList>
#include <functional>

class CUndoMenu;
class QToolButton;
class ResourceLibrary;
class UndoHistory;

// Gives a toolbar's undo (57643) or redo (57644) button its drop-down: the button itself still runs the command
// once; its arrow opens the names of the steps of the active editor, most recent first, refilled at every
// opening, and a click on a name undoes or redoes every step down to it. Nothing opens while the toolbars are
// being customised or the button is disabled. It lives as long as the button.
class CUndoButton : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The history of the active editor; null when none is active.
        std::function<UndoHistory*()> activeHistory;
        std::function<bool()> customizing;
    };

    CUndoButton(QToolButton& button, unsigned command, const ResourceLibrary& resources, Hooks hooks);

    unsigned Command() const { return m_command; }
    const QStringList& Names() const { return m_names; }
    // The steps of the last click in the list, 0 until one.
    int StepsChosen() const { return m_steps; }
    CUndoMenu& Menu() const { return *m_menu; }
    // The undo drop-down of a toolbar button, when it has one.
    static CUndoButton* Of(const QToolButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CanOpen() const;
    void OnOpen();
    void OnChosen(int steps);
    QString Caption(int count) const;

    QToolButton& m_button;
    unsigned m_command;
    const ResourceLibrary& m_resources;
    Hooks m_hooks;
    CUndoMenu* m_menu;
    QStringList m_names;
    int m_steps = 0;
};
