/*
 * Paints the cell's normal item background with its text cleared, then a button inset one pixel
 * from the cell, made of two nested 3D frames around a centred caption. createEditor returns null
 * so no editor ever opens. editorEvent turns each left-button release into one ItemChanged signal
 * and consumes it.
 */
#include "platform/widgets/CButtonItem.h"

#include "platform/Draw3dRect.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

const QString kDefaultCaption = QStringLiteral("ON");

} // namespace

void CButtonItem::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The text is cleared so the style does not draw the value beneath the button.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);

    const QPalette& palette = option.palette;
    QRect button = option.rect.adjusted(1, 1, -1, -1);
    painter->fillRect(button, palette.color(QPalette::Button));
    // The outer frame uses midlight and shadow, the inner one light and dark, each inset one more
    // pixel. An 80x20 cell gives a 78x18 outer frame and a 76x16 inner area for the caption.
    Draw3dRect(*painter, button, palette.color(QPalette::Midlight), palette.color(QPalette::Shadow));
    button.adjust(1, 1, -1, -1);
    Draw3dRect(*painter, button, palette.color(QPalette::Light), palette.color(QPalette::Dark));

    const QVariant value = index.data(Qt::DisplayRole);
    painter->save();
    painter->setPen(palette.color(QPalette::ButtonText));
    painter->drawText(button, Qt::AlignCenter | Qt::TextSingleLine,
                      value.isValid() ? value.toString() : kDefaultCaption);
    painter->restore();
}

QWidget* CButtonItem::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {
    return nullptr;
}

bool CButtonItem::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit ItemChanged(index);
        // The release is consumed; presses and every other event go to the base delegate.
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
