#include "shell/CResourceToolBar.h"

#include "platform/CommandRouter.h"
#include "platform/ResourceLibrary.h"
#include "shell/CommandActions.h"
#include "shell/ShellStrings.h"

#include <QMenu>
#include <QToolButton>
#include <algorithm>

CResourceToolBar::CResourceToolBar(int id, const QString& title, QWidget* parent) : QToolBar(title, parent), m_id(id) {
    setObjectName(QStringLiteral("toolbar%1").arg(id));
}

bool CResourceToolBar::LoadToolBar(const ResourceLibrary& resources, CommandActions& commands, int hotBitmapId) {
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
        commands.Action(static_cast<unsigned>(entry))->setIcon(icon);
        ++image;
    }
    Reset(commands);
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

void CResourceToolBar::SetButtons(const std::vector<unsigned>& buttons, CommandActions& commands) {
    for (QAction* action : actions()) {
        if (action == m_customizeButton)
            continue;
        removeAction(action);
        if (action->isSeparator())
            action->deleteLater();
    }
    for (const unsigned id : buttons) {
        QAction* action = id == 0 ? new QAction(this) : commands.Action(id);
        if (id == 0)
            action->setSeparator(true);
        insertAction(m_customizeButton, action);
    }
}

void CResourceToolBar::AddButton(unsigned id, CommandActions& commands) {
    std::vector<unsigned> buttons = Buttons();
    buttons.push_back(id);
    SetButtons(buttons, commands);
}

void CResourceToolBar::Reset(CommandActions& commands) {
    SetButtons(m_resourceEntries, commands);
    emit ResetDone(m_id);
}

void CResourceToolBar::AddCustomizeButton(unsigned customizeCommand, const QString& caption,
                                          const ResourceLibrary& resources, CommandActions& commands) {
    if (m_customizeButton != nullptr) {
        removeAction(m_customizeButton);
        delete m_customizeButton;
    }
    auto* button = new QToolButton(this);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setArrowType(Qt::DownArrow);
    button->setAutoRaise(true);
    auto* menu = new QMenu(button);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, customizeCommand, caption, &resources, &commands] {
        menu->clear();
        FillCustomizeMenu(*menu, resources, commands);
        menu->addSeparator();
        QAction* customize = menu->addAction(caption);
        connect(customize, &QAction::triggered, commands.Action(customizeCommand), &QAction::trigger);
    });
    button->setMenu(menu);
    m_customizeButton = addWidget(button);
}

void CResourceToolBar::ShowButton(unsigned id, bool show, CommandActions& commands) {
    // The resource's order stays; the other buttons keep their state.
    const std::vector<unsigned> shown = Buttons();
    std::vector<unsigned> kept;
    for (const unsigned entry : m_resourceEntries) {
        const bool isShown = std::find(shown.begin(), shown.end(), entry) != shown.end();
        if (entry == 0 || (entry == id ? show : isShown))
            kept.push_back(entry);
    }
    SetButtons(kept, commands);
}

void CResourceToolBar::FillCustomizeMenu(QMenu& menu, const ResourceLibrary& resources, CommandActions& commands) {
    QMenu* buttons = menu.addMenu(resources.LoadString(ShellStrings::kAddOrRemoveButtons));
    const std::vector<unsigned> shown = Buttons();
    for (const unsigned id : m_resourceEntries) {
        if (id == 0)
            continue;
        QAction* command = commands.Action(id);
        QAction* toggle = buttons->addAction(command->icon(), command->toolTip());
        toggle->setCheckable(true);
        toggle->setChecked(std::find(shown.begin(), shown.end(), id) != shown.end());
        connect(toggle, &QAction::toggled, this, [this, id, &commands](bool show) { ShowButton(id, show, commands); });
    }
    if (!IsUserDefined())
        connect(menu.addAction(resources.LoadString(ShellStrings::kResetToolbar)), &QAction::triggered, this,
                [this, &commands] { Reset(commands); });
}
