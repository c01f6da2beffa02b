/*
 * Width comes from the fixed text width set by the owner, not from measuring each item's text.
 * With a focus-frame margin of 2, a text width of 300 gives 300 + 2·3 = 306 pixels, and the height
 * stays the style's.
 */
#include "shell/OutputLineDelegate.h"

#include <QStyle>
#include <QWidget>

QSize OutputLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* view = option.widget;
    const QStyle* style = view != nullptr ? view->style() : nullptr;
    // The margins the style puts around an item's text.
    const int margin = style != nullptr ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1 : 0;
    return {m_textWidth + 2 * margin, QStyledItemDelegate::sizeHint(option, index).height()};
}
