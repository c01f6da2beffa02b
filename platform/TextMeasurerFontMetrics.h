#pragma once
#include "platform/TextMeasurer.h"

#include <QFontMetrics>
#include <QHash>
#include <memory>
#include <vector>

class QPaintDevice;

// Measures with the real font, for the screen or for the given paint device's resolution. Shaping a text costs
// far more than looking it up, and views measure the same texts on every layout, so the widths measured in each
// font are kept (a bounded number of them). Used from one thread.
class TextMeasurerFontMetrics : public TextMeasurer {
public:
    explicit TextMeasurerFontMetrics(const QPaintDevice* device = nullptr) : m_device(device) {}

    CSize TextSize(const QFont& font, const QString& text) const override;
    int LineHeight(const QFont& font) const override;
    int CharWidth(const QFont& font, char32_t c) const override;

private:
    struct FontMetrics {
        QFont font;
        QFontMetrics metrics;
        QHash<QString, int> widths;
    };
    FontMetrics& MetricsOf(const QFont& font) const;

    const QPaintDevice* m_device;
    mutable std::vector<std::unique_ptr<FontMetrics>> m_fonts; // the most recently added last
};
