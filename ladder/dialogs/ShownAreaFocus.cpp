#include "ladder/dialogs/ShownAreaFocus.h"

#include <QEvent>
#include <QWidget>

namespace {

// The focus policy a control had before the page cut it off.
constexpr const char* kWithheldPolicy = "withheldFocusPolicy";

// The part of the widget, in its own coordinates, that its parents up to the window show.
QRect ShownPart(const QWidget& widget) {
    QRect shown = widget.rect();
    QPoint offset;
    for (const QWidget* w = &widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

} // namespace

void ShownAreaFocus::Install(QWidget& page) {
    new ShownAreaFocus(page);
}

ShownAreaFocus::ShownAreaFocus(QWidget& page) : QObject(&page), m_page(page) {
    page.installEventFilter(this);
    Update();
}

bool ShownAreaFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_page && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Update();
    return false;
}

void ShownAreaFocus::Update() {
    const QRect shown = ShownPart(m_page);
    for (QWidget* control : m_page.findChildren<QWidget*>()) {
        if (control->window() != m_page.window())
            continue; // a combo box's list, shown apart when it drops down
        const QVariant withheld = control->property(kWithheldPolicy);
        const QRect area(control->mapTo(&m_page, QPoint(0, 0)), control->size());
        if (shown.contains(area)) {
            if (withheld.isValid()) {
                control->setFocusPolicy(Qt::FocusPolicy(withheld.toInt()));
                control->setProperty(kWithheldPolicy, QVariant());
            }
        } else if (!withheld.isValid() && control->focusPolicy() != Qt::NoFocus) {
            control->setProperty(kWithheldPolicy, int(control->focusPolicy()));
            control->setFocusPolicy(Qt::NoFocus);
        }
    }
}
