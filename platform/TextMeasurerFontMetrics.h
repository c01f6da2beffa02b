#pragma once
#include "platform/TextMeasurer.h"

class QPaintDevice;

// Measures with the real font, for the screen or for the given paint device's resolution.
class TextMeasurerFontMetrics : public TextMeasurer {
public:
    explicit TextMeasurerFontMetrics(const QPaintDevice* device = nullptr) : m_device(device) {}

    CSize TextSize(const QFont& font, const QString& text) const override;
    int LineHeight(const QFont& font) const override;
    int CharWidth(const QFont& font, char32_t c) const override;

private:
    const QPaintDevice* m_device;
};
