/*
 * Turns an atomic position and integer bounds into a fraction, then paints a filled bar with
 * centred text whose colour changes at the bar's edge. Calls from other threads go through
 * OnOwnThread, so the position is the only state written off the widget's thread. UpdateBar skips
 * the repaint while the filled width in pixels still equals m_barWidth, and resizeEvent resets
 * that width.
 */
#include "platform/widgets/CTextProgressCtrl.h"

#include "platform/GuiThread.h"

#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <algorithm>

namespace {

constexpr int kStep = 1;

// Truncates toward zero like a cast, but a position far outside the bounds cannot overflow the int.
int Truncate(double value) {
    constexpr double limit = 1e9;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

COLORREF PaletteColour(const QWidget& widget, QPalette::ColorRole role) {
    return ColorRef::FromQColor(widget.palette().color(role));
}

} // namespace

CTextProgressCtrl::CTextProgressCtrl(QWidget* parent)
    : QWidget(parent), m_barColour(PaletteColour(*this, QPalette::Highlight)),
      m_backgroundColour(PaletteColour(*this, QPalette::Base)),
      m_textOverBackground(PaletteColour(*this, QPalette::Highlight)),
      m_textOverBar(PaletteColour(*this, QPalette::Base)) {
    // Painting covers the whole client area, so the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

template <class F> void CTextProgressCtrl::OnOwnThread(F call) {
    if (thread() == QThread::currentThread())
        call();
    else
        GuiThread::Post(this, std::move(call));
}

void CTextProgressCtrl::SetRange(int lower, int upper) {
    OnOwnThread([this, lower, upper] {
        m_lower = lower;
        m_upper = upper;
    });
}

int CTextProgressCtrl::SetPos(int position) {
    // The position is stored here on the caller's thread, but the queued UpdateBar reads it only
    // when it runs, so it draws the latest value.
    const int previous = m_position.exchange(position);
    OnOwnThread([this] { UpdateBar(); });
    return previous;
}

int CTextProgressCtrl::StepIt() {
    const int previous = m_position.fetch_add(kStep);
    OnOwnThread([this] { UpdateBar(); });
    return previous;
}

void CTextProgressCtrl::SetWindowText(const QString& text) {
    OnOwnThread([this, text] {
        if (text == m_prefix)
            return;
        m_prefix = text;
        update();
    });
}

double CTextProgressCtrl::Fraction() const {
    // Without a range there is no fraction to take; the bar stays empty.
    if (!HasRange())
        return 0.0;
    // With bounds 0..100, position 30 gives 0.3; a position outside the bounds gives a value below
    // 0 or above 1.
    return (static_cast<double>(m_position.load()) - m_lower) / (static_cast<double>(m_upper) - m_lower);
}

void CTextProgressCtrl::UpdateBar() {
    const int filled = Truncate(width() * Fraction());
    if (filled == m_barWidth)
        return;
    m_barWidth = filled;
    repaint();
}

QString CTextProgressCtrl::DisplayText() const {
    const int percent = Truncate(Fraction() * 100);
    // The shown percent is capped at 100; with a prefix any nonzero percent is printed, without
    // one only a positive percent.
    const int shown = std::min(percent, 100);
    if (!m_prefix.isEmpty())
        return percent != 0 ? m_prefix + QString::number(shown) + u'%' : m_prefix;
    return percent > 0 ? QString::number(shown) + u'%' : QString();
}

void CTextProgressCtrl::paintEvent(QPaintEvent*) {
    if (!HasRange())
        return;
    const QRect client = rect();
    // With width 200 and fraction 0.3, barRight is 60, so the bar covers x 0..59 and the
    // background 60..199; the intersections keep both inside the widget when the fraction leaves
    // 0..1.
    const int barRight = client.left() + Truncate(client.width() * Fraction());
    const QRect bar = QRect(QPoint(client.left(), client.top()), QPoint(barRight - 1, client.bottom())) & client;
    const QRect background = QRect(QPoint(barRight, client.top()), client.bottomRight()) & client;

    QPainter painter(this);
    painter.fillRect(bar, ColorRef::ToQColor(m_barColour));
    painter.fillRect(background, ColorRef::ToQColor(m_backgroundColour));
    const QString text = DisplayText();
    if (text.isEmpty())
        return;
    painter.setFont(font());
    const auto drawClipped = [&](const QRect& clip, COLORREF colour) {
        if (clip.isEmpty())
            return;
        painter.setClipRect(clip);
        painter.setPen(ColorRef::ToQColor(colour));
        // The whole text is drawn centred on the client each time, and the clip keeps only the
        // part over one area, which splits the colours at the edge.
        painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
    };
    drawClipped(bar, m_textOverBar);
    drawClipped(background, m_textOverBackground);
}

void CTextProgressCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_barWidth = -1;
}
