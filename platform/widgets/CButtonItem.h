#pragma once
#include <QModelIndex>
#include <QStyledItemDelegate>

// A grid cell drawn and clicked as a raised push button captioned with the cell's value ("ON" while the
// cell has none). Releasing the left button on it reports the cell once; it is never edited in place.
class CButtonItem : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void ItemChanged(const QModelIndex& index);
};
