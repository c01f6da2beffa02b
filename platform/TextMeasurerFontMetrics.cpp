/*
 * Measures with QFontMetrics, keeping each font's metrics and the widths of texts already measured
 * in it. MetricsOf finds or adds a font's entry, TextSize consults its widths before measuring,
 * and CharWidth measures each time without keeping anything.
 */
#include "platform/TextMeasurerFontMetrics.h"

#include "platform/ProjectArena.h"

namespace {
constexpr size_t kMaxFonts = 16;
constexpr qsizetype kMaxWidthsPerFont = 65536;
} // namespace

TextMeasurerFontMetrics::FontMetrics& TextMeasurerFontMetrics::MetricsOf(const QFont& font) const {
    for (const auto& known : m_fonts) {
        if (known->font == font)
            return *known;
    }
    // At 16 fonts the one added first is destroyed, so a reference returned by MetricsOf holds
    // only until its next call.
    if (m_fonts.size() >= kMaxFonts)
        m_fonts.erase(m_fonts.begin());
    QFontMetrics metrics = m_device ? QFontMetrics(font, m_device) : QFontMetrics(font);
    return *m_fonts.emplace_back(std::make_unique<FontMetrics>(FontMetrics{font, metrics, {}}));
}

// The widths kept and the font's own caches serve the program, not the document measured.
CSize TextMeasurerFontMetrics::TextSize(const QFont& font, const QString& text) const {
    const ProjectArena::Scope outside(nullptr);
    FontMetrics& known = MetricsOf(font);
    auto width = known.widths.constFind(text);
    if (width == known.widths.constEnd()) {
        // A full table is emptied whole rather than trimmed; widths are measured again as they are
        // asked for.
        if (known.widths.size() >= kMaxWidthsPerFont)
            known.widths.clear();
        QString kept = text;
        kept.detach(); // not the document's text, which may go before the width
        width = known.widths.insert(kept, known.metrics.horizontalAdvance(text));
    }
    return CSize(*width, known.metrics.height());
}

int TextMeasurerFontMetrics::LineHeight(const QFont& font) const {
    const ProjectArena::Scope outside(nullptr);
    return MetricsOf(font).metrics.height();
}

int TextMeasurerFontMetrics::CharWidth(const QFont& font, char32_t c) const {
    const ProjectArena::Scope outside(nullptr);
    return MetricsOf(font).metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
}
