/*
 * Turns catalog attribute texts into numbers: IDs, ID lists, flags and the codes of wire types,
 * data widths, data formats and directions. Blanks are space and tab through carriage return. Name
 * look-ups scan small fixed tables for an exact match and fall back to a default the caller gets.
 */
#include "project/CatalogValues.h"

#include "platform/Crt32.h"
#include "project/DataFormatCode.h"

#include <array>
#include <utility>

namespace {

bool IsBlank(QChar c) {
    const char16_t u = c.unicode();
    // The range from tab to carriage return covers tab, line feed, vertical tab, form feed and
    // carriage return.
    return u == ' ' || (u >= '\t' && u <= '\r');
}

QStringView SkipBlanks(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.mid(i);
}

QStringView TrimBlanks(QStringView text) {
    text = SkipBlanks(text);
    qsizetype n = text.size();
    while (n > 0 && IsBlank(text[n - 1]))
        --n;
    return text.left(n);
}

// An optional sign and decimal digits and nothing else; the empty token (and a bare sign) counts as 0.
bool IsWholeNumberToken(QStringView token) {
    for (qsizetype i = 0; i < token.size(); ++i) {
        const char16_t c = token[i].unicode();
        // A sign counts only as the first character, so "1-2" or "--1" is refused.
        const bool sign = i == 0 && (c == '+' || c == '-');
        if (!sign && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

template <size_t N>
int32_t Lookup(QStringView text, const std::array<std::pair<QStringView, int32_t>, N>& table, int32_t otherwise) {
    for (const auto& [name, value] : table) {
        if (text == name)
            return value;
    }
    return otherwise;
}

} // namespace

std::optional<int32_t> WholeNumberOf(QStringView text) {
    const QStringView token = TrimBlanks(text);
    if (!IsWholeNumberToken(token))
        return std::nullopt;
    // The token has already been checked, so StrToL only ever sees sign and digits, or the empty
    // token.
    return Crt32::StrToL(token);
}

QList<int32_t> ParseIdList(QStringView text) {
    QList<int32_t> ids;
    QStringView rest = text;
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            if (const auto id = WholeNumberOf(rest))
                ids.append(*id);
            break;
        }
        // A blank or empty entry before a comma, as in " ,2", trims to the empty token and gives
        // 0.
        const QStringView token = TrimBlanks(rest.left(comma));
        const auto id = WholeNumberOf(token);
        // A bad entry stops the whole parse, and the IDs read before it are kept.
        if (!id)
            break;
        ids.append(*id);
        // The step from the untrimmed start skips the leading blanks, the token and the blanks
        // after it, which leaves the comma. For "1, 2,5" that leaves ", 2,5".
        rest = SkipBlanks(SkipBlanks(rest).mid(token.size()));
        // Every comma in a row is dropped, so "1,,2" reads no entry between them, and a trailing
        // comma leaves `rest` empty, which ends the loop.
        while (rest.startsWith(u','))
            rest = rest.mid(1);
    }
    return ids;
}

bool IsTrueText(QStringView text) {
    return text == u"true";
}

int32_t WireTypeOfText(QStringView text) {
    static constexpr std::array<std::pair<QStringView, int32_t>, 3> table{{{u"Contact", 1}, {u"Box", 2}, {u"Coil", 3}}};
    return Lookup(text, table, 0);
}

int32_t DataWidthOfText(QStringView text) {
    static constexpr std::array<std::pair<QStringView, int32_t>, 4> table{
        {{u"BIT", 1}, {u"BYTE", 8}, {u"WORD", 16}, {u"DWORD", 32}}};
    return Lookup(text, table, 16);
}

int32_t DataTypeOfText(QStringView text) {
    static constexpr std::array<std::pair<QStringView, int32_t>, 6> table{{{u"signed", DataFormatSigned},
                                                                           {u"unsigned", DataFormatUnsigned},
                                                                           {u"float", DataFormatFloat},
                                                                           {u"bcd", DataFormatBcd},
                                                                           {u"bin", DataFormatBinary},
                                                                           {u"hex", DataFormatHex}}};
    return Lookup(text, table, DataFormatSigned);
}

int32_t DirectionOfText(QStringView text, int32_t current) {
    static constexpr std::array<std::pair<QStringView, int32_t>, 2> table{{{u"S", 1}, {u"D", 2}}};
    return Lookup(text, table, current);
}
