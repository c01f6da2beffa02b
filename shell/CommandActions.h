#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class CommandRouter;
class MenuResource;
struct MenuEntry;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The two parts of a command prompt: the text the status bar shows while the command is highlighted and the
// tooltip (empty when the prompt has no line feed).
struct CommandPrompt {
    QString statusText;
    QString toolTip;

    static CommandPrompt FromString(const QString& prompt);
};

// The frame's commands as one QAction per command id, shared by the menu bar and the toolbars: each carries
// its prompt (status text and tooltip), runs through the command router when triggered and shows the state
// its update handler gives. Placeholder entries of a menu (the bar list, the recent files) are filled by
// callbacks each time their popup opens; a filler may show actions that belong to others (a bar's toggle
// action), which the next opening only takes out of the menu again.
class CommandActions : public QObject {
    Q_OBJECT
public:
    using PromptLoader = std::function<QString(int id)>;
    // Fills `menu` at the place of a placeholder entry: the actions it adds go before `before` (null: at the
    // end). Actions it makes for the entry have the menu as parent; the next opening deletes those.
    using PlaceholderFiller = std::function<void(QMenu& menu, QAction* before)>;

    CommandActions(CommandRouter& router, PromptLoader prompts, QObject* parent = nullptr);

    // The action of a command, made on first use.
    QAction* Action(unsigned id);
    // Null when the command has no action yet.
    QAction* Find(unsigned id) const;
    QList<unsigned> Ids() const { return m_actions.keys(); }

    // Asks the update handlers for the state of every action.
    void RefreshAll();
    // Asks them for the actions of one menu (and its submenus).
    void Refresh(const QMenu& menu);

    void SetPlaceholder(unsigned id, PlaceholderFiller filler);

    // Replaces the bar's menus by those of the resource; command entries use the shared actions, captioned as
    // this menu captions them. Each resource's popups are built on its first showing and kept, owned by the bar:
    // a command run from one of them may switch the bar (opening a project changes the active document) while
    // that popup is still delivering its click, so a replaced popup is never deleted.
    void FillMenuBar(QMenuBar& bar, const MenuResource& menu);
    QMenu* BuildPopup(const MenuEntry& popup, QWidget* parent);

private:
    // The action an entry shows as: a separator or a popup owned by `owner`, or the command's shared action.
    QAction* EntryAction(const MenuEntry& entry, QWidget& owner);
    void FillPlaceholders(QMenu& menu);
    // Gives the shared actions of the entries the captions these entries give them.
    void ApplyCaptions(const std::vector<MenuEntry>& entries);

    CommandRouter& m_router;
    PromptLoader m_prompts;
    QHash<unsigned, QAction*> m_actions;
    QHash<unsigned, PlaceholderFiller> m_placeholders;
    // What the fillers put into each open-able menu at its last opening.
    QHash<const QMenu*, QList<QPointer<QAction>>> m_filled;
    // The bar entries of each menu resource shown so far, by resource id.
    QHash<int, QList<QAction*>> m_barEntries;
};
