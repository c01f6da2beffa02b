#pragma once
#include "platform/widgets/CButtonItem.h"

#include <QStyledItemDelegate>

// The set-value cells of the watch grid: a push button on bit rows, a text cell on word rows. A cell is a
// button while it holds true in ButtonRole; a click on it is reported, it is never edited in place.
class StatusGridSetValueItem : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int ButtonRole = Qt::UserRole + 0x4244;

    explicit StatusGridSetValueItem(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void ButtonClicked(const QModelIndex& index);

private:
    static bool IsButton(const QModelIndex& index) { return index.data(ButtonRole).toBool(); }

    CButtonItem m_button;
};
