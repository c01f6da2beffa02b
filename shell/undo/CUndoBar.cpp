/*
 * Lays out and paints the undo drop-down's content: a list box on top and a caption strip at the
 * bottom, whose text the list's hover callback sets through captionOf and SetNames clears.
 */
#include "shell/undo/CUndoBar.h"

#include "shell/undo/CUndoListBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>

CUndoBar::CUndoBar(std::function<QString(int count)> captionOf, std::function<void(int steps)> chosen,
                   QWidget* parent)
    : QWidget(parent) {
    const QFont menuFont = QApplication::font("QMenu");
    setFont(menuFont);
    // The caption height is one line of the menu font plus 2 pixels for the sunken frame's lines.
    m_captionHeight = QFontMetrics(menuFont).height() + 2;
    m_list = new CUndoListBox(
        [this, captionOf = std::move(captionOf)](int count) { SetCaption(captionOf(count)); }, std::move(chosen), this);
    m_list->setFont(menuFont);
    setFixedSize(kWidth, kHeight);
}

void CUndoBar::SetNames(const QStringList& names) {
    m_list->clear();
    m_list->addItems(names);
    SetCaption(QString());
}

void CUndoBar::SetCaption(const QString& caption) {
    m_caption = caption;
    // repaint redraws only the caption strip, at once rather than at the next paint pass.
    repaint(m_captionRect);
}

void CUndoBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRect client = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // With the fixed 160 by 115 size and a 15-pixel font line, m_captionHeight is 17, the client
    // area runs from 5 to 109 vertically, the caption spans 93 to 109, and the list gets 93 - 5 -
    // 5 = 83 pixels.
    m_captionRect = QRect(client.left(), client.bottom() - m_captionHeight + 1, client.width(), m_captionHeight);
    m_list->setGeometry(client.left(), client.top(), client.width(),
                        std::max(0, m_captionRect.top() - kMargin - client.top()));
}

void CUndoBar::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Button));
    // A sunken frame: shadow on the top and left, highlight on the bottom and right.
    const QRect frame = m_captionRect.adjusted(0, 0, -1, -1);
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.setPen(colours.color(QPalette::ButtonText));
    painter.drawText(m_captionRect.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}
