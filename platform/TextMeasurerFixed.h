#pragma once
#include "platform/TextMeasurer.h"

// Fixed metrics for geometry tests: every character is `charWidth` wide, East Asian wide characters twice
// that, every line `lineHeight` high, whatever the font.
class TextMeasurerFixed : public TextMeasurer {
public:
    TextMeasurerFixed(int charWidth, int lineHeight) : m_charWidth(charWidth), m_lineHeight(lineHeight) {}

    CSize TextSize(const QFont& font, const QString& text) const override;
    int LineHeight(const QFont&) const override { return m_lineHeight; }
    int CharWidth(const QFont&, char32_t c) const override {
        return IsWideCharacter(c) ? 2 * m_charWidth : m_charWidth;
    }

private:
    int m_charWidth;
    int m_lineHeight;
};
