#include "tests/support/UserInput.h"

#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace UserInput {

namespace {

// The window is in front with the keyboard, for the window system and for the widgets alike.
bool InFront(const QWidget& window) {
    return window.isActiveWindow() && QGuiApplication::focusWindow() == window.windowHandle();
}

// What the window manager does when the window in front closed: the focus falls to the modal dialog still up, else
// to the one main window left.
void FocusFallsBack() {
    if (QGuiApplication::focusWindow() != nullptr || QApplication::activePopupWidget() != nullptr)
        return;
    QWidget* next = QApplication::activeModalWidget();
    if (next == nullptr) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window->windowType() != Qt::Window)
                continue;
            if (next != nullptr)
                return;
            next = window;
        }
    }
    if (next == nullptr)
        return;
    next->activateWindow();
    EXPECT_TRUE(ProcessEventsUntil([next] { return InFront(*next); })) << "the window left did not take the focus";
}

// The window the keyboard types into: an open popup holds the keyboard, else the window with the focus.
QWindow* KeyboardWindow() {
    FocusFallsBack();
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    return QGuiApplication::focusWindow();
}

// The window a key typed now goes into; null, with a failure naming the key, when it would reach no widget.
QWindow* WindowForKey(const std::string& key) {
    QWindow* window = KeyboardWindow();
    if (window != nullptr && KeyTarget() != nullptr)
        return window;
    ADD_FAILURE() << "the key " << key << " reaches no widget: "
                  << (window ? "no widget of the window has the keyboard focus" : "no window has it");
    return nullptr;
}

std::string Describe(const QWidget* widget) {
    if (widget == nullptr)
        return "no widget";
    return std::string(widget->metaObject()->className()) + " '" + widget->objectName().toStdString() + "'";
}

// The top-level widgets that show, the most recently created window first (tool tips left out).
QList<QWidget*> WindowsNewestFirst() {
    QList<QWidget*> newestFirst;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        for (QWidget* widget : widgets)
            if (widget->windowHandle() == *window && widget->isVisible() && widget->windowType() != Qt::ToolTip)
                newestFirst << widget;
    }
    return newestFirst;
}

bool Contains(const QWidget& window, const QPoint& global) {
    return window.isVisible() && window.frameGeometry().contains(global);
}

// What a window manager does with a click on a window that is not in front.
void BringToFront(QWidget& window) {
    if (InFront(window) || window.windowType() == Qt::Popup)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != &window)
        return;
    window.activateWindow();
    EXPECT_TRUE(ProcessEventsUntil([&] { return InFront(window); }))
        << Describe(&window) << " did not come to the front";
}

QWidget* Press(const QPoint& global, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool twice) {
    // An open popup grabs the mouse: it gets every click, and one outside it closes it.
    QWidget* window = QApplication::activePopupWidget();
    if (window == nullptr)
        window = WindowAt(global);
    if (window == nullptr) {
        ADD_FAILURE() << "no window at " << global.x() << "," << global.y();
        return nullptr;
    }
    QWidget* under = WidgetAt(global);
    BringToFront(*window);
    QWindow* handle = window->windowHandle();
    const QPoint local = handle->mapFromGlobal(global);
    if (twice)
        QTest::mouseDClick(handle, button, modifiers, local);
    else
        QTest::mouseClick(handle, button, modifiers, local);
    return under;
}

} // namespace

QWidget* KeyTarget() {
    FocusFallsBack();
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QGuiApplication::focusWindow() == nullptr)
        return nullptr;
    return QApplication::focusWidget();
}

bool Key(int key, Qt::KeyboardModifiers modifiers) {
    QWindow* window = WindowForKey(QKeySequence(key | modifiers).toString().toStdString());
    if (window != nullptr)
        QTest::keyClick(window, Qt::Key(key), modifiers);
    return window != nullptr;
}

bool Type(const QString& text) {
    for (const QChar c : text) {
        if (c == u'\n') {
            if (!Key(Qt::Key_Return))
                return false;
            continue;
        }
        QWindow* window = WindowForKey("'" + QString(c).toStdString() + "'");
        if (window == nullptr)
            return false;
        if (c.unicode() < 0x80) {
            QTest::keyClick(window, c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
        }
    }
    return true;
}

bool TypeOver(const QString& text) {
    return Key(Qt::Key_A, Qt::ControlModifier) && Type(text);
}

QWidget* WindowAt(const QPoint& global) {
    if (QWidget* popup = QApplication::activePopupWidget(); popup && Contains(*popup, global))
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && Contains(*modal, global))
        return modal;
    // A window that belongs to another (a dialog, a floating bar) lies above it: the one in front first, then the
    // newest.
    QWidget* active = QApplication::activeWindow();
    if (active && active->parentWidget() != nullptr && Contains(*active, global))
        return active;
    const QList<QWidget*> windows = WindowsNewestFirst();
    for (QWidget* window : windows)
        if (window->parentWidget() != nullptr && Contains(*window, global))
            return window;
    if (active && Contains(*active, global))
        return active;
    for (QWidget* window : windows)
        if (Contains(*window, global))
            return window;
    return nullptr;
}

QWidget* WidgetAt(const QPoint& global) {
    QWidget* window = WindowAt(global);
    if (window == nullptr)
        return nullptr;
    QWidget* child = window->childAt(window->mapFromGlobal(global));
    return child ? child : window;
}

QPoint ScreenPoint(const QWidget& widget) {
    return widget.mapToGlobal(widget.rect().center());
}

QPoint ScreenPoint(const QWidget& widget, const QPoint& local) {
    return widget.mapToGlobal(local);
}

QWidget* Click(const QPoint& global, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    return Press(global, button, modifiers, false);
}

QWidget* DoubleClick(const QPoint& global) {
    return Press(global, Qt::LeftButton, Qt::NoModifier, true);
}

} // namespace UserInput
