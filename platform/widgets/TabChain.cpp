#include "platform/widgets/TabChain.h"

#include <QWidget>

namespace TabChain {

namespace {

// The last widget of the window's Tab order that takes focus and is not `moved` or inside it.
QWidget* LastBefore(QWidget& window, const QWidget& moved) {
    for (QWidget* w = window.previousInFocusChain(); w && w != &window; w = w->previousInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && w != &moved && !moved.isAncestorOf(w))
            return w;
    return nullptr;
}

} // namespace

void PutLast(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) {
        if (widget == nullptr)
            continue;
        if (QWidget* last = LastBefore(*widget->window(), *widget))
            QWidget::setTabOrder(last, widget);
    }
}

} // namespace TabChain
