/*
 * Tree view over a property list. It keeps each prop's expanded state in step with the tree and
 * turns left presses into button clicks or immediate edits. It tells the list of the current row,
 * so the list shows its description. Qt starts editors only on the edit key; mouse editing is done
 * here by hand.
 */
#include "platform/widgets/PropListView.h"

#include "platform/widgets/CBCGPProp.h"
#include "platform/widgets/CBCGPPropList.h"
#include "platform/widgets/PropListDelegate.h"
#include "platform/widgets/PropListModel.h"

#include <QHeaderView>
#include <QMouseEvent>

PropListView::PropListView(CBCGPPropList& list) : QTreeView(&list), m_list(list) {
    setObjectName(QStringLiteral("propTree"));
    // The delegate is parented to the view and lives as long as it.
    setItemDelegate(new PropListDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    // Mirroring expansion into the prop keeps its state equal to what the user opened or closed.
    connect(this, &QTreeView::expanded, this, [](const QModelIndex& index) {
        if (CBCGPProp* prop = PropListModel::PropAt(index))
            prop->Expand(true);
    });
    connect(this, &QTreeView::collapsed, this, [](const QModelIndex& index) {
        if (CBCGPProp* prop = PropListModel::PropAt(index))
            prop->Expand(false);
    });
}

CBCGPProp* PropListView::ButtonAt(const QPoint& point) const {
    CBCGPProp* prop = PropListModel::PropAt(indexAt(point));
    // The hit test uses the list's button rectangle, so the point must lie both in a row that has
    // a button and inside that rectangle.
    return prop && prop->HasButton() && m_list.GetButtonRect(*prop).contains(point) ? prop : nullptr;
}

void PropListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QTreeView::mousePressEvent(event);
        return;
    }
    // A press on a button selects the row and runs it without reaching QTreeView, so no editor
    // opens.
    if (CBCGPProp* prop = ButtonAt(event->position().toPoint())) {
        m_list.SetCurSel(prop);
        m_list.ClickButton(*prop);
        event->accept();
        return;
    }
    // The index is taken before the base handler runs, and a value cell of an editable row then
    // opens its editor on a single click.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTreeView::mousePressEvent(event);
    const CBCGPProp* prop = PropListModel::PropAt(index);
    if (prop && index.column() == 1 && prop->IsInPlaceEditable())
        edit(index);
}

void PropListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    CBCGPProp* prop = PropListModel::PropAt(indexAt(point));
    // A left double click on a non-group row, off its button, is offered to the prop first; only
    // when OnDblClick returns false does the base handler get the event.
    if (event->button() == Qt::LeftButton && prop && !prop->IsGroup() && !ButtonAt(point) && prop->OnDblClick()) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void PropListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    // A null prop when nothing is current is passed on as it is.
    m_list.ShowDescription(PropListModel::PropAt(current));
}

void PropListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    // A viewport 400 pixels wide gives the name column 200; the stretched last section fills the
    // rest.
    setColumnWidth(0, viewport()->width() / 2);
}
