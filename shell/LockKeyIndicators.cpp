#include "shell/LockKeyIndicators.h"

#include "shell/CMainStatusBar.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The panes of the CAP, NUM and SCRL indicators, after the message pane and the link state pane.
constexpr int kCapsPane = 2;
constexpr int kNumPane = 3;
constexpr int kScrollPane = 4;

// A key event reaches the focus widget first and then the widgets around it: it counts once, where it arrives.
bool ArrivesAt(const QObject* watched) {
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr)
        return watched == focus;
    return watched->isWidgetType() && static_cast<const QWidget*>(watched)->isWindow();
}

// Only these keys change the lock states while the program has the keyboard.
bool IsLockKey(int key) {
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

} // namespace

LockKeyIndicators::LockKeyIndicators(CMainStatusBar& statusBar) : QObject(&statusBar), m_statusBar(statusBar) {
    if (!AskWindowSystem())
        Show();
    qApp->installEventFilter(this);
}

LockKeyIndicators::~LockKeyIndicators() {
    qApp->removeEventFilter(this);
}

bool LockKeyIndicators::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationStateChange) {
        AskWindowSystem();
    } else if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsLockKey(key->key()) && ArrivesAt(watched) && !AskWindowSystem() && type == QEvent::KeyPress &&
            !key->isAutoRepeat())
            Toggle(key->key());
    }
    return QObject::eventFilter(watched, event);
}

bool LockKeyIndicators::AskWindowSystem() {
    const std::optional<LockKeyStates> told = LockKeys::ReadFromWindowSystem();
    if (told) {
        m_states = *told;
        Show();
    }
    return told.has_value();
}

void LockKeyIndicators::Toggle(int key) {
    switch (key) {
    case Qt::Key_CapsLock:
        m_states.caps = !m_states.caps;
        break;
    case Qt::Key_NumLock:
        m_states.num = !m_states.num;
        break;
    case Qt::Key_ScrollLock:
        m_states.scroll = !m_states.scroll;
        break;
    default:
        return;
    }
    Show();
}

void LockKeyIndicators::Show() {
    m_statusBar.SetIndicatorOn(kCapsPane, m_states.caps);
    m_statusBar.SetIndicatorOn(kNumPane, m_states.num);
    m_statusBar.SetIndicatorOn(kScrollPane, m_states.scroll);
}
