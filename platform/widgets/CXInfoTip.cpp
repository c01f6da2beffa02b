/*
 * Draws a balloon whose outline comes from BodySize and Shape; the same region serves as the
 * window mask and as the painted area. The owner passes its events to RelayEvent, and a mouse move
 * onto a tool calls Show, which starts the show timer. OnTimer then masks, places and shows the
 * window and starts the watch timer, which hides the tip once the cursor leaves the point last
 * recorded. One QTimer serves both timers, and m_timerId tells OnTimer which one fired.
 */
#include "platform/widgets/CXInfoTip.h"

#include "platform/ColorRef.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurerFontMetrics.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kMarginX = 12;
constexpr int kMarginY = 10;
constexpr int kIconGap = 5;
// The pointer hangs this far below the body; the window is 10 pixels taller still.
constexpr int kPointerDrop = 15;
constexpr int kPointerSpace = 25;
constexpr COLORREF kFillColour = RGB(255, 255, 200);

// The outer band of a region, `dx` pixels wide at the sides and `dy` high at top and bottom.
QRegion Frame(const QRegion& region, int dx, int dy) {
    // A pixel stays inner only if it and its shifts by dx and dy in all eight directions lie in
    // the region; a 10×10 square with dx = dy = 1 keeps an inner 8×8, leaving a one-pixel band.
    QRegion inner = region;
    for (int x : {-dx, 0, dx})
        for (int y : {-dy, 0, dy})
            inner &= region.translated(x, y);
    return region.subtracted(inner);
}

void FillRegion(QPainter& painter, const QRegion& region, const QColor& colour) {
    for (const QRect& rect : region)
        painter.fillRect(rect, colour);
}

} // namespace

CXInfoTip::CXInfoTip() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_timer(this) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The lambda reads m_timerId when the timeout fires, so it reports whichever timer StartTimer
    // set last.
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(m_timerId); });
}

bool CXInfoTip::Create(QWidget* parent) {
    setParent(parent, Qt::ToolTip | Qt::FramelessWindowHint);
    m_font = CDC::DefaultGuiFont();
    m_created = true;
    return true;
}

void CXInfoTip::AddTool(QWidget* window, const QString& text) {
    m_tools.insert(window, TipToolInfo{text, QIcon()});
}

void CXInfoTip::SetIcon(const QIcon& icon) {
    m_icon = icon;
    if (icon.isNull()) {
        m_iconWidth = 0;
        m_iconHeight = 0;
        return;
    }
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? icon.actualSize(QSize(32, 32)) : sizes.first();
    m_iconWidth = size.width();
    m_iconHeight = size.height();
    if (m_created)
        repaint();
}

void CXInfoTip::SetFont(const QFont& font) {
    m_font = font;
    if (m_created)
        repaint();
}

void CXInfoTip::Show(const QString& text, const QPoint* anchor) {
    m_lastCursor = QCursor::pos();
    m_anchor = anchor ? *anchor : m_lastCursor;
    m_text = text;
    StartTimer(kShowTimer, m_showDelay);
}

void CXInfoTip::RelayEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        KillTimer();
        hide();
        return;
    case QEvent::MouseMove: {
        const QPoint cursor = QCursor::pos();
        if (cursor == m_lastCursor)
            return;
        const QWidget* window = QApplication::widgetAt(cursor);
        const auto tool = m_tools.constFind(window);
        if (window && tool != m_tools.constEnd()) {
            // Recording the cursor here stops the check below from hiding the tip.
            m_lastCursor = cursor;
            SetIcon(tool->icon);
            const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
            // The pointer aims at the tool's horizontal centre, 2 pixels above its top: a tool at
            // x 100 that is 80 wide gives (200 + 80) / 2 = 140.
            const QPoint anchor((2 * topLeft.x() + window->width()) / 2, topLeft.y() - 2);
            Show(tool->text, &anchor);
        }
        // Hiding also drops a pending show, so the tip does not come back after the mouse has left.
        if (m_lastCursor != cursor) {
            KillTimer();
            hide();
        }
        return;
    }
    default:
        return;
    }
}

void CXInfoTip::OnTimer(int timerId) {
    if (timerId == kShowTimer) {
        KillTimer();
        const QSize body = BodySize();
        setMask(Shape(body));
        // The pointer tip lies at (w - 12, h + 15) inside the window, so this top-left puts the
        // tip exactly on the anchor: x = anchor.x - w + 12 + w - 12.
        setGeometry(m_anchor.x() - body.width() + kMarginX, m_anchor.y() - (body.height() + kPointerSpace) + kMarginY,
                    body.width(), body.height() + kPointerSpace);
        show();
        // The watch timer repeats every kWatchInterval ms until KillTimer stops it.
        StartTimer(kWatchTimer, kWatchInterval);
    } else if (timerId == kWatchTimer && QCursor::pos() != m_lastCursor) {
        KillTimer();
        hide();
    }
}

QSize CXInfoTip::BodySize() const {
    const TextMeasurerFontMetrics measurer;
    CDC dc(nullptr, measurer);
    dc.SelectFont(m_font);
    CRect text(0, 0, 0, 0);
    dc.DrawText(m_text, text, TextFormat::CalcRect);
    // The margins are added on each side: 100×15 of text gives 124×35, and a 32×32 icon then
    // widens it to 161, while 35 already covers the icon's height.
    text.InflateRect(kMarginX, kMarginY);
    if (!m_icon.isNull()) {
        text.right += m_iconWidth + kIconGap;
        if (text.Height() < m_iconHeight)
            text.bottom = text.top + m_iconHeight;
    }
    return QSize(text.Width(), text.Height());
}

QRegion CXInfoTip::Shape(const QSize& body) {
    const int w = body.width();
    const int h = body.height();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, w, h), 2.5, 2.5);
    // The pointer's top edge sits 10 pixels inside the body, so the two overlap and unite without
    // a gap.
    const QPolygon pointer{QPoint(w - 12, h - 10), QPoint(w - 12, h + kPointerDrop), QPoint(w - 37, h - 10)};
    return QRegion(rounded.toFillPolygon().toPolygon()).united(QRegion(pointer));
}

int CXInfoTip::TextLeft() const {
    return m_icon.isNull() ? kMarginX : kMarginX + m_iconWidth + kIconGap;
}

void CXInfoTip::paintEvent(QPaintEvent*) {
    const QSize body = BodySize();
    const QRegion shape = Shape(body);
    QPainter painter(this);
    FillRegion(painter, shape, ColorRef::ToQColor(kFillColour));
    // The 1-pixel Shadow band is painted over the 3-pixel Midlight band, leaving a dark outline
    // with 2 light pixels inside it.
    FillRegion(painter, Frame(shape, 3, 3), palette().color(QPalette::Midlight));
    FillRegion(painter, Frame(shape, 1, 1), palette().color(QPalette::Shadow));

    const TextMeasurerFontMetrics measurer;
    CDC dc(&painter, measurer);
    dc.SelectFont(m_font);
    dc.SetBkMode(BkMode::Transparent);
    CRect text(TextLeft(), kMarginY, body.width(), body.height());
    dc.DrawText(m_text, text, TextFormat::Left);
    if (!m_icon.isNull())
        m_icon.paint(&painter, QRect(kMarginX, kMarginY, m_iconWidth, m_iconHeight));
}

void CXInfoTip::StartTimer(int timerId, int milliseconds) {
    // The id is set before the timer starts so the timeout lambda sees it; KillTimer sets it back
    // to 0.
    m_timerId = timerId;
    m_timer.start(milliseconds);
}

void CXInfoTip::KillTimer() {
    m_timer.stop();
    m_timerId = 0;
}
