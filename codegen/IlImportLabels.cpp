/*
 * Recognises the label words of imported IL text and maps interrupt labels to program unit names;
 * digits are ASCII 0 to 9 only.
 */
#include "codegen/IlImportLabels.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// An empty text counts as decimal, which lets "P" alone pass IsSubroutineLabel.
bool IsDecimal(QStringView text) {
    return std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The fixed interrupt numbers and the unit labels they map to.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 12> kFixedLabels{{
    {u"000", u"I1"},
    {u"001", u"I0"},
    {u"100", u"I3"},
    {u"101", u"I2"},
    {u"200", u"I5"},
    {u"201", u"I4"},
    {u"300", u"I7"},
    {u"301", u"I6"},
    {u"400", u"I9"},
    {u"401", u"I8"},
    {u"500", u"I11"},
    {u"501", u"I10"},
}};

} // namespace

std::optional<InterruptLabel> MapInterruptLabel(const QString& word, int& counter) {
    // A lone "I", or a word not starting with a capital I, is no interrupt label.
    if (word.size() < 2 || word[0] != u'I')
        return std::nullopt;
    const QStringView number = QStringView(word).mid(1);
    if (!IsDecimal(number))
        return std::nullopt;
    // The fixed table is tried first and needs the exact three digits, so "I001" gives "I0" but
    // "I0001" falls through to the counter.
    for (const auto& [text, label] : kFixedLabels) {
        if (number == QStringView(text))
            return InterruptLabel{QString::fromUtf16(label), std::nullopt};
    }
    const QChar first = number[0];
    if (first == u'6' || first == u'7' || first == u'8') {
        // A value too long for an int reads as 0, as an empty one does.
        const int parameter = number.mid(1).toInt();
        // For "I610" the first digit is '6' and the rest "10", giving "I16" with parameter 10.
        return InterruptLabel{QStringLiteral("I1%1").arg(first), parameter};
    }
    // Any other number takes the next counter value: with counter 12, "I950" becomes "I12" and the
    // counter becomes 13.
    return InterruptLabel{QStringLiteral("I%1").arg(counter++), std::nullopt};
}

bool IsSubroutineLabel(const QString& word) {
    return word.startsWith(u'P') && IsDecimal(QStringView(word).mid(1));
}
