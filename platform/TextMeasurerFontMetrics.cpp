#include "platform/TextMeasurerFontMetrics.h"

#include <QFontMetrics>

namespace {

QFontMetrics MetricsOf(const QFont& font, const QPaintDevice* device) {
    return device ? QFontMetrics(font, device) : QFontMetrics(font);
}

} // namespace

CSize TextMeasurerFontMetrics::TextSize(const QFont& font, const QString& text) const {
    const QFontMetrics metrics = MetricsOf(font, m_device);
    return CSize(metrics.horizontalAdvance(text), metrics.height());
}

int TextMeasurerFontMetrics::LineHeight(const QFont& font) const {
    return MetricsOf(font, m_device).height();
}

int TextMeasurerFontMetrics::CharWidth(const QFont& font, char32_t c) const {
    return MetricsOf(font, m_device).horizontalAdvance(QString::fromUcs4(&c, 1));
}
