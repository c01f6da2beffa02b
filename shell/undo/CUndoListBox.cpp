/*
 * Tracks the pointer over the step names, selecting every row from the top down to it and
 * reporting that count, and reports the same count as steps on release.
 */
#include "shell/undo/CUndoListBox.h"

#include <QMouseEvent>
#include <QPointer>

CUndoListBox::CUndoListBox(std::function<void(int count)> hovered, std::function<void(int steps)> chosen,
                           QWidget* parent)
    : QListWidget(parent), m_hovered(std::move(hovered)), m_chosen(std::move(chosen)) {
    setSelectionMode(QAbstractItemView::MultiSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShadow(QFrame::Sunken);
    setMouseTracking(true);
    // Tracking on the viewport as well makes moves arrive with no button held.
    viewport()->setMouseTracking(true);
}

int CUndoListBox::RowAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

void CUndoListBox::mouseMoveEvent(QMouseEvent* event) {
    QListWidget::mouseMoveEvent(event);
    const int row = RowAt(event->position().toPoint());
    if (row < 0)
        return;
    for (int i = 0; i < count(); ++i)
        item(i)->setSelected(i <= row);
    // Hovering row 2 selects rows 0 to 2 and reports 3; outside the rows the selection is left as
    // it was.
    m_hovered(row + 1);
}

void CUndoListBox::mouseReleaseEvent(QMouseEvent* event) {
    const int row = RowAt(event->position().toPoint());
    // The chosen callback may destroy the list, so the base handler runs only if it still exists.
    const QPointer<CUndoListBox> self(this);
    if (row >= 0)
        m_chosen(row + 1);
    if (self)
        QListWidget::mouseReleaseEvent(event);
}
