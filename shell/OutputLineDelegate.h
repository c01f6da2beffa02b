#pragma once
#include <QStyledItemDelegate>

// Draws the output list's lines, each as wide as the list's horizontal extent, so that every line is measured
// once as it arrives rather than on each layout.
class OutputLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text width every line gets, without the item margins.
    void SetTextWidth(int width) { m_textWidth = width; }
    int GetTextWidth() const { return m_textWidth; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_textWidth = 0;
};
