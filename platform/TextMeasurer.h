#pragma once
#include "platform/Geometry.h"

#include <QFont>
#include <QString>
#include <QStringList>

// Measures text for layout. Views measure with their fonts; geometry tests use fixed metrics, so layouts
// do not depend on the fonts installed.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Extent of the text as one line; line-break characters are not interpreted. An empty text is one
    // line high.
    virtual CSize TextSize(const QFont& font, const QString& text) const = 0;
    virtual int LineHeight(const QFont& font) const = 0;
    virtual int CharWidth(const QFont& font, char32_t c) const = 0;

    // Extent of the text broken into lines at most `width` wide. Lines break at line breaks ("\r\n",
    // "\n", "\r"), after blanks and around East Asian wide characters; a word wider than `width` stays
    // whole, so a width of 1 gives the widest word. Blanks at the end of a line do not count.
    CSize WrappedTextSize(const QFont& font, const QString& text, int width) const;
    // The lines of that breaking, in order, without their trailing blanks.
    QStringList WrapLines(const QFont& font, const QString& text, int width) const;
    // The width of the widest line; empty lines have none.
    int WidestLine(const QFont& font, const QStringList& lines) const;

    // The text cut at its line breaks ("\r\n", "\n", "\r") only; blanks are kept.
    static QStringList SplitLines(QString text);

    // East Asian wide and full-width characters (CJK ideographs, kana, hangul, full-width forms).
    static bool IsWideCharacter(char32_t c);
};
