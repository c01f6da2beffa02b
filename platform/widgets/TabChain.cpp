#include "platform/widgets/TabChain.h"

#include <QList>
#include <QWidget>

namespace TabChain {

void PutAfter(QWidget& previous, QWidget& content) {
    // A control whose focus goes to another (the edit of a combo box) moves with that one.
    QList<QWidget*> moving;
    for (QWidget* w = content.nextInFocusChain(); w != &content; w = w->nextInFocusChain())
        if (content.isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && w->focusProxy() == nullptr)
            moving << w;
    QWidget* last = &previous;
    for (QWidget* w : moving) {
        QWidget::setTabOrder(last, w);
        last = w;
    }
}

} // namespace TabChain
