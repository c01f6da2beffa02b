/*
 * Builds a toolbar from a toolbar resource. LoadToolBar gives each command action its icon, with
 * an optional hot image for mouse-over, and records the resource's entries, in which 0 is a
 * separator. The buttons are always rebuilt by SetButtons from a list of command ids, which
 * Buttons reads back, so Reset, ShowButton, AddButton and drag reordering all work on that list.
 * The customize button stays last, outside the list, and its menu is rebuilt each time it opens.
 * Alt-dragging a button moves it or, dropped outside the bar, removes it.
 */
#include "shell/CResourceToolBar.h"

#include "platform/CommandRouter.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/CommandActions.h"
#include "shell/ShellStrings.h"

#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <utility>

CResourceToolBar::CResourceToolBar(int id, const QString& title, CommandActions& commands, QWidget* parent)
    : QToolBar(title, parent), m_id(id), m_commands(commands) {
    setObjectName(QStringLiteral("toolbar%1").arg(id));
}

// Returns false and leaves the bar unchanged when the resource is missing.
bool CResourceToolBar::LoadToolBar(const ResourceLibrary& resources, int hotBitmapId) {
    const std::optional<ToolbarResource> toolbar = resources.Toolbar(m_id);
    if (!toolbar)
        return false;
    const QList<QPixmap> images = resources.ToolbarImages(*toolbar, ResourceLibrary::ToolbarImageSet::Normal);
    const QList<QPixmap> hot =
        hotBitmapId == 0 ? QList<QPixmap>()
                         : resources.ImageStrip(hotBitmapId, toolbar->ButtonSize().width(), toolbar->ColourKey());
    setIconSize(toolbar->ButtonSize());
    m_resourceEntries.clear();
    int image = 0;
    for (const int entry : toolbar->Entries()) {
        m_resourceEntries.push_back(static_cast<unsigned>(entry));
        if (entry == 0)
            continue;
        // A strip shorter than the toolbar leaves the last buttons with their normal image under the mouse.
        QIcon icon(images.value(image));
        if (image < hot.size())
            icon.addPixmap(hot[image], QIcon::Active);
        // The icon goes on the shared command action, so it shows wherever that action is used.
        m_commands.Action(static_cast<unsigned>(entry))->setIcon(icon);
        // Advances only for commands, so image n belongs to the n-th command, not to the n-th
        // entry.
        ++image;
    }
    Reset();
    return true;
}

std::vector<unsigned> CResourceToolBar::Buttons() const {
    std::vector<unsigned> buttons;
    for (const QAction* action : actions()) {
        if (action == m_customizeButton)
            continue;
        if (action->isSeparator())
            buttons.push_back(0);
        else if (const unsigned id = CommandRouter::CommandId(*action); id != 0)
            buttons.push_back(id);
    }
    return buttons;
}

// Command actions are only removed, because they belong to CommandActions; separators belong to
// the bar and are deleted later.
void CResourceToolBar::SetButtons(const std::vector<unsigned>& buttons) {
    for (QAction* action : actions()) {
        if (action == m_customizeButton)
            continue;
        removeAction(action);
        if (action->isSeparator())
            action->deleteLater();
    }
    for (const unsigned id : buttons) {
        QAction* action = id == 0 ? new QAction(this) : m_commands.Action(id);
        if (id == 0)
            action->setSeparator(true);
        // Buttons go in before the customize button, so it stays last; without one, a null target
        // appends.
        insertAction(m_customizeButton, action);
        // Each command button is watched for the Alt-drag.
        if (QWidget* button = widgetForAction(action); button != nullptr && id != 0)
            button->installEventFilter(this);
    }
    // Buttons are placed at once, so their places can be asked right after.
    layout()->activate();
    emit ButtonsChanged(m_id);
}

void CResourceToolBar::AddButton(unsigned id) {
    std::vector<unsigned> buttons = Buttons();
    buttons.push_back(id);
    SetButtons(buttons);
}

void CResourceToolBar::Reset() {
    // Puts back the resource's buttons in their order; it emits ButtonsChanged and then ResetDone.
    SetButtons(m_resourceEntries);
    emit ResetDone(m_id);
}

// A customize button made earlier is removed and deleted first. The menu keeps a reference to
// resources, so that ResourceLibrary must outlive the bar.
void CResourceToolBar::AddCustomizeButton(unsigned customizeCommand, const QString& caption,
                                          const ResourceLibrary& resources) {
    if (m_customizeButton != nullptr) {
        removeAction(m_customizeButton);
        delete m_customizeButton;
    }
    auto* button = new QToolButton(this);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setArrowType(Qt::DownArrow);
    button->setAutoRaise(true);
    auto* menu = new QMenu(button);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, customizeCommand, caption, &resources] {
        // Rebuilt on each opening so the check marks follow the current buttons.
        menu->clear();
        FillCustomizeMenu(*menu, resources);
        menu->addSeparator();
        QAction* customize = menu->addAction(caption);
        connect(customize, &QAction::triggered, m_commands.Action(customizeCommand), &QAction::trigger);
    });
    button->setMenu(menu);
    m_customizeButton = addWidget(button);
}

void CResourceToolBar::ShowButton(unsigned id, bool show) {
    // The resource's order stays; the other buttons keep their state.
    const std::vector<unsigned> shown = Buttons();
    std::vector<unsigned> kept;
    for (const unsigned entry : m_resourceEntries) {
        const bool isShown = std::find(shown.begin(), shown.end(), entry) != shown.end();
        if (entry == 0 || (entry == id ? show : isShown))
            kept.push_back(entry);
    }
    SetButtons(kept);
}

void CResourceToolBar::FillCustomizeMenu(QMenu& menu, const ResourceLibrary& resources) {
    QMenu* buttons = menu.addMenu(resources.LoadString(ShellStrings::kAddOrRemoveButtons));
    const std::vector<unsigned> shown = Buttons();
    for (const unsigned id : m_resourceEntries) {
        if (id == 0)
            continue;
        QAction* command = m_commands.Action(id);
        QAction* toggle = buttons->addAction(command->icon(), command->toolTip());
        toggle->setCheckable(true);
        toggle->setChecked(std::find(shown.begin(), shown.end(), id) != shown.end());
        connect(toggle, &QAction::toggled, this, [this, id](bool show) { ShowButton(id, show); });
    }
    if (!IsUserDefined())
        connect(menu.addAction(resources.LoadString(ShellStrings::kResetToolbar)), &QAction::triggered, this,
                [this] { Reset(); });
}

// An Alt+left press on a command button stores its id and swallows the press so the command does
// not run. The matching release ends the drag at the release point. Every other event passes
// through.
bool CResourceToolBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* button = qobject_cast<QToolButton*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (button == nullptr || mouse->button() != Qt::LeftButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        m_dragged = mouse->modifiers().testFlag(Qt::AltModifier) && button->defaultAction() != nullptr
                        ? CommandRouter::CommandId(*button->defaultAction())
                        : 0;
        return m_dragged != 0;
    }
    if (m_dragged == 0)
        return false;
    const unsigned dragged = std::exchange(m_dragged, 0);
    DropButton(dragged, button->mapToGlobal(mouse->position().toPoint()));
    return true;
}

// A drop on the button itself does nothing, and an id not on the bar is ignored. Over another
// button the dragged one goes before it; inside the bar but not on a button it goes to the end;
// outside the bar it is removed.
void CResourceToolBar::DropButton(unsigned id, const QPoint& globalPos) {
    const QPoint pos = mapFromGlobal(globalPos);
    std::vector<unsigned> buttons = Buttons();
    const QAction* target = rect().contains(pos) ? actionAt(pos) : nullptr;
    const unsigned before = target != nullptr ? CommandRouter::CommandId(*target) : 0;
    if (before == id)
        return;
    const auto dragged = std::find(buttons.begin(), buttons.end(), id);
    if (dragged == buttons.end())
        return;
    buttons.erase(dragged);
    if (rect().contains(pos)) {
        const auto place = before != 0 ? std::find(buttons.begin(), buttons.end(), before) : buttons.end();
        buttons.insert(place, id);
    }
    SetButtons(buttons);
}
