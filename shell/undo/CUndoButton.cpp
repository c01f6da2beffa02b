/*
 * Attaches a split drop-down to an undo or redo tool button: aboutToShow refills the step names
 * from the active editor's history, hovering sets the caption through Caption, and a click hands
 * the step count to that history and closes the menu. The event filter keeps the popup shut while
 * CanOpen fails.
 */
#include "shell/undo/CUndoButton.h"

#include "platform/UndoHistory.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/undo/CUndoBar.h"
#include "shell/undo/CUndoMenu.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace {
constexpr int kUndoCaption = 751;
constexpr int kRedoCaption = 752;
constexpr int kStepsCaption = 765;
} // namespace

CUndoButton::CUndoButton(QToolButton& button, unsigned command, const ResourceLibrary& resources, Hooks hooks)
    : QObject(&button), m_button(button), m_command(command), m_resources(resources), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("undoButton%1").arg(command));
    m_menu = new CUndoMenu([this](int count) { return Caption(count); }, [this](int steps) { OnChosen(steps); },
                           &button);
    connect(m_menu, &QMenu::aboutToShow, this, &CUndoButton::OnOpen);
    button.setMenu(m_menu);
    button.setPopupMode(QToolButton::MenuButtonPopup);
    button.installEventFilter(this);
}

CUndoButton* CUndoButton::Of(const QToolButton& button) {
    return button.findChild<CUndoButton*>(QString(), Qt::FindDirectChildrenOnly);
}

bool CUndoButton::CanOpen() const {
    // A missing customizing hook counts as not customising.
    return m_button.isEnabled() && !(m_hooks.customizing && m_hooks.customizing());
}

bool CUndoButton::eventFilter(QObject* watched, QEvent* event) {
    // While opening is allowed every event passes; otherwise only presses on the arrow and
    // Alt+Down are swallowed, so clicks on the button's main part still go through.
    if (watched != &m_button || CanOpen())
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        QStyleOptionToolButton option;
        option.initFrom(&m_button);
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        const QRect arrow =
            m_button.style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &m_button);
        return arrow.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    // The keyboard road to the popup.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier);
    }
    return false;
}

void CUndoButton::OnOpen() {
    m_steps = 0;
    m_names.clear();
    // Any command other than the undo command reads the redo names; with no active history the
    // list is empty.
    if (UndoHistory* history = m_hooks.activeHistory ? m_hooks.activeHistory() : nullptr)
        m_names = m_command == UndoHistory::kUndoCommand ? history->GetUndoNames() : history->GetRedoNames();
    m_menu->GetMenuBar().SetNames(m_names);
}

QString CUndoButton::Caption(int count) const {
    const QString verb = m_resources.LoadString(m_command == UndoHistory::kUndoCommand ? kUndoCaption : kRedoCaption);
    // The verb string is followed by string 765 with its %d replaced by the count, for example 3
    // for three selected names.
    return verb + m_resources.LoadString(kStepsCaption).replace(QStringLiteral("%d"), QString::number(count));
}

void CUndoButton::OnChosen(int steps) {
    m_steps = steps;
    if (UndoHistory* history = m_hooks.activeHistory ? m_hooks.activeHistory() : nullptr)
        history->UndoRedoSteps(m_command, steps);
    // The close is queued so the list box finishes handling the release before the menu goes.
    QMetaObject::invokeMethod(m_menu, &QWidget::close, Qt::QueuedConnection);
}
