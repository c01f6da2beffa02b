/*
 * Wraps text into lines for layout, using whatever a subclass measures. SplitLines cuts the text
 * into paragraphs, and Tokenize cuts each paragraph into words, blank runs and single wide
 * characters. WrapLines then packs the tokens greedily, measuring each trial line with TextSize,
 * and WrappedTextSize and WidestLine measure the lines it returns.
 */
#include "platform/TextMeasurer.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

enum class Kind { Blank, Wide, Word };

// A piece that cannot be broken: a word, a run of blanks or one wide character.
struct Token {
    QString text;
    Kind kind;
};

// Kind of the code point at i; *length is its number of UTF-16 units.
Kind KindAt(const QString& s, qsizetype i, qsizetype* length) {
    // A high surrogate without a following low one counts as a single unit and is classed by its
    // own value.
    const bool pair = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
    *length = pair ? 2 : 1;
    const char32_t c = pair ? QChar::surrogateToUcs4(s[i], s[i + 1]) : s[i].unicode();
    if (c == U' ' || c == U'\t')
        return Kind::Blank;
    return TextMeasurer::IsWideCharacter(c) ? Kind::Wide : Kind::Word;
}

std::vector<Token> Tokenize(const QString& paragraph) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < paragraph.size()) {
        qsizetype length = 0;
        const Kind kind = KindAt(paragraph, i, &length);
        qsizetype end = i + length;
        // Wide characters stay one per token, so a line may break between any two of them; words
        // and blank runs grow while the kind repeats.
        while (kind != Kind::Wide && end < paragraph.size() && KindAt(paragraph, end, &length) == kind)
            end += length;
        tokens.push_back({paragraph.mid(i, end - i), kind});
        i = end;
    }
    return tokens;
}

} // namespace

QStringList TextMeasurer::WrapLines(const QFont& font, const QString& text, int width) const {
    QStringList lines;
    for (const QString& paragraph : SplitLines(text)) {
        QString line;    // without trailing blanks
        QString pending; // blanks after the line, kept only when a word follows on the same line
        for (const Token& token : Tokenize(paragraph)) {
            // Blanks are held back: at a break or at the paragraph's end they are dropped, so no
            // line ends in blanks, while blanks before a paragraph's first word stay.
            if (token.kind == Kind::Blank) {
                pending += token.text;
                continue;
            }
            const QString candidate = line + pending + token.text;
            // The first token of a line always goes on it, even when wider than width. Example
            // with one unit per character and width 4: "ab cd" tries "ab cd" (5), so "ab" is
            // emitted and "cd" starts the next line.
            if (!line.isEmpty() && TextSize(font, candidate).cx > width) {
                lines.append(line);
                line = token.text;
            } else {
                line = candidate;
            }
            pending.clear();
        }
        // An empty paragraph still gives one empty line.
        lines.append(line);
    }
    return lines;
}

CSize TextMeasurer::WrappedTextSize(const QFont& font, const QString& text, int width) const {
    const QStringList lines = WrapLines(font, text, width);
    return CSize(WidestLine(font, lines), static_cast<int>(lines.size()) * LineHeight(font));
}

int TextMeasurer::WidestLine(const QFont& font, const QStringList& lines) const {
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, line.isEmpty() ? 0 : TextSize(font, line).cx);
    return widest;
}

QStringList TextMeasurer::SplitLines(QString text) {
    // "\r\n" is replaced first so it counts as one break, not two; a trailing break leaves a final
    // empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

bool TextMeasurer::IsWideCharacter(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range wide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
    };
    return std::any_of(std::begin(wide), std::end(wide), [c](const Range& r) { return c >= r.first && c <= r.last; });
}
