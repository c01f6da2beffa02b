/*
 * Keeps one QAction per command id. Action creates it on first use, fills it from the command's
 * prompt, and binds it to the router. Menus and the menu bar built from menu resources share these
 * actions, so an action's caption is the one last applied. Menu bar entries are cached per menu
 * id; when a menu is shown again, the cached entries are reused and their captions applied again.
 * Before each popup is shown, its placeholder entries are rebuilt and its actions refreshed.
 * m_filled records the actions each placeholder added, so they can be removed the next time.
 */
#include "shell/CommandActions.h"

#include "platform/CommandRouter.h"
#include "platform/widgets/MenuResource.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

CommandPrompt CommandPrompt::FromString(const QString& prompt) {
    // Only the first line feed splits the prompt, so "a\nb\nc" gives "a" and "b\nc". A prompt
    // without a line feed leaves the second part empty.
    const qsizetype lineFeed = prompt.indexOf(u'\n');
    if (lineFeed < 0)
        return {prompt, QString()};
    return {prompt.left(lineFeed), prompt.mid(lineFeed + 1)};
}

CommandActions::CommandActions(CommandRouter& router, PromptLoader prompts, QObject* parent)
    : QObject(parent), m_router(router), m_prompts(std::move(prompts)) {}

QAction* CommandActions::Action(unsigned id) {
    if (QAction* existing = Find(id))
        return existing;
    auto* action = new QAction(this);
    const CommandPrompt prompt = CommandPrompt::FromString(m_prompts(static_cast<int>(id)));
    action->setStatusTip(prompt.statusText);
    // Without a tooltip part the button shows its caption, as Qt does for any action.
    if (!prompt.toolTip.isEmpty())
        action->setToolTip(prompt.toolTip);
    action->setIconVisibleInMenu(true);
    // The action is refreshed right after binding, so its enabled and checked state is current
    // before any menu or toolbar shows it.
    m_router.Bind(*action, id);
    m_router.Refresh(*action);
    m_actions.insert(id, action);
    return action;
}

QAction* CommandActions::Find(unsigned id) const {
    return m_actions.value(id, nullptr);
}

void CommandActions::RefreshAll() {
    // as_const keeps the range loop from detaching the shared hash.
    for (QAction* action : std::as_const(m_actions))
        m_router.Refresh(*action);
}

void CommandActions::Refresh(const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        // Submenus are refreshed recursively; only leaf actions go to the router.
        if (action->menu() != nullptr)
            Refresh(*action->menu());
        else
            m_router.Refresh(*action);
    }
}

void CommandActions::SetPlaceholder(unsigned id, PlaceholderFiller filler) {
    m_placeholders.insert(id, std::move(filler));
}

void CommandActions::FillMenuBar(QMenuBar& bar, const MenuResource& menu) {
    // removeAction only takes entries off the bar; the cached actions stay alive for later use.
    for (QAction* old : bar.actions())
        bar.removeAction(old);
    const auto built = m_barEntries.constFind(menu.Id());
    if (built == m_barEntries.constEnd()) {
        QList<QAction*>& entries = m_barEntries[menu.Id()];
        for (const MenuEntry& entry : menu.Entries())
            entries.append(EntryAction(entry, bar));
        bar.addActions(entries);
        return;
    }
    // A command shared with another menu may still carry that menu's caption, so the captions are
    // applied again before the cached entries are reused.
    ApplyCaptions(menu.Entries());
    bar.addActions(*built);
}

void CommandActions::ApplyCaptions(const std::vector<MenuEntry>& entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Popup)
            ApplyCaptions(entry.children);
        else if (entry.kind == MenuEntry::Kind::Command)
            Action(static_cast<unsigned>(entry.id))->setText(entry.DisplayText());
    }
}

QMenu* CommandActions::BuildPopup(const MenuEntry& popup, QWidget* parent) {
    auto* menu = new QMenu(popup.caption, parent);
    for (const MenuEntry& entry : popup.children)
        menu->addAction(EntryAction(entry, *menu));
    // Each time the popup is about to show, its placeholders are rebuilt first, so the refresh
    // also covers the entries they added.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        FillPlaceholders(*menu);
        Refresh(*menu);
    });
    // The map entry is dropped when the menu is destroyed, so a stale pointer is never used as a
    // key.
    connect(menu, &QObject::destroyed, this, [this, menu] { m_filled.remove(menu); });
    return menu;
}

QAction* CommandActions::EntryAction(const MenuEntry& entry, QWidget& owner) {
    switch (entry.kind) {
    case MenuEntry::Kind::Separator: {
        auto* separator = new QAction(&owner);
        separator->setSeparator(true);
        return separator;
    }
    case MenuEntry::Kind::Popup:
        return BuildPopup(entry, &owner)->menuAction();
    case MenuEntry::Kind::Command:
        break;
    }
    QAction* action = Action(static_cast<unsigned>(entry.id));
    // The caption is set on the shared action, so it shows this menu's text until another menu
    // sets its own.
    action->setText(entry.DisplayText());
    return action;
}

void CommandActions::FillPlaceholders(QMenu& menu) {
    // take() removes the menu's record. A QPointer that has become null means the action was
    // already deleted elsewhere.
    for (QAction* action : m_filled.take(&menu)) {
        if (action == nullptr)
            continue;
        menu.removeAction(action);
        // A bar's toggle action or a shared command is only shown here; it belongs to its owner.
        if (action->parent() == &menu)
            action->deleteLater();
    }
    QList<QPointer<QAction>> filled;
    for (auto placeholder = m_placeholders.cbegin(); placeholder != m_placeholders.cend(); ++placeholder) {
        QAction* anchor = Find(placeholder.key());
        // A placeholder fills only a menu that contains its anchor command.
        if (anchor == nullptr || !menu.actions().contains(anchor))
            continue;
        // Comparing the actions before and after the call records exactly what the filler added,
        // so those actions can be removed on the next show.
        const QList<QAction*> before = menu.actions();
        placeholder.value()(menu, anchor);
        for (QAction* added : menu.actions())
            if (!before.contains(added))
                filled.append(added);
    }
    if (!filled.isEmpty())
        m_filled.insert(&menu, filled);
}
