#include "ladder/dialogs/ViewFocus.h"

#include <QWidget>

void ViewFocus::HandBack(QWidget& editor) {
    // The window's focus widget, whether the window is active or not: it gets the focus when the window does.
    QWidget* focus = editor.window()->focusWidget();
    if (focus == nullptr || (focus != &editor && !editor.isAncestorOf(focus)))
        return;
    QWidget* view = editor.parentWidget();
    while (view != nullptr && view->focusPolicy() == Qt::NoFocus && view->focusProxy() == nullptr)
        view = view->parentWidget();
    if (view != nullptr)
        view->setFocus(Qt::OtherFocusReason);
}
