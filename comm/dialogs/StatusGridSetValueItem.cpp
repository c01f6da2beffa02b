/*
 * Routes each cell by its ButtonRole value. Button cells are painted and given their mouse events
 * through the one shared CButtonItem, whose ItemChanged is forwarded as ButtonClicked; other cells
 * use the default delegate throughout.
 */
#include "comm/dialogs/StatusGridSetValueItem.h"

StatusGridSetValueItem::StatusGridSetValueItem(QObject* parent) : QStyledItemDelegate(parent) {
    connect(&m_button, &CButtonItem::ItemChanged, this, &StatusGridSetValueItem::ButtonClicked);
}

void StatusGridSetValueItem::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    if (IsButton(index))
        m_button.paint(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

QWidget* StatusGridSetValueItem::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    // A null editor keeps a button cell from opening an editor; its clicks reach the button
    // through editorEvent.
    return IsButton(index) ? nullptr : QStyledItemDelegate::createEditor(parent, option, index);
}

bool StatusGridSetValueItem::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
    if (IsButton(index))
        return m_button.editorEvent(event, model, option, index);
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
