/*
 * Checks user instruction names as C identifiers in three steps. The first character is checked,
 * then every character, then exact matches are rejected against the 32 keywords of C89 and the
 * reserved prefix.
 */
#include "project/base/InstName.h"

#include <algorithm>
#include <array>

namespace {

// Compared as exact UTF-16 text, so "If" or "INT" are accepted.
constexpr std::array<QStringView, 32> kKeywords{
    u"auto",   u"break",  u"case",     u"char",   u"const",    u"continue", u"default",  u"do",
    u"double", u"else",   u"enum",     u"extern", u"float",    u"for",      u"goto",     u"if",
    u"int",    u"long",   u"register", u"return", u"short",    u"signed",   u"sizeof",   u"static",
    u"struct", u"switch", u"typedef",  u"union",  u"unsigned", u"void",     u"volatile", u"while"};

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

bool IsAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsValidInstName(const QString& name) {
    if (name.isEmpty())
        return false;
    // Digits are rejected only here; the loop below checks the first character again with the
    // wider set.
    const char16_t first = name.front().unicode();
    if (!IsAsciiLetter(first) && first != u'_')
        return false;
    // Any non-ASCII character fails, since only ASCII ranges are tested.
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (!IsAsciiLetter(u) && !IsDigit(u) && u != u'_')
            return false;
    }
    if (std::find(kKeywords.begin(), kKeywords.end(), QStringView(name)) != kKeywords.end())
        return false;
    // Case-sensitive: "inst_x" is allowed, "INST_x" is not.
    return !name.startsWith(u"INST_");
}
