#pragma once
#include <QStyledItemDelegate>

// Draws and edits the value cells of a property list: a drop-down list for a row with options (its field
// takes typing only where the row allows it), a line edit for other editable rows, and the button of a row
// that has one.
class PropListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The button's place at the right end of a value cell: a square as high as the row.
    static QRect ButtonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
