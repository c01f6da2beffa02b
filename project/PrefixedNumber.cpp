/*
 * Formats a prefix followed by a number into one exactly sized QString: the digits are made least
 * significant first into a small buffer, then copied out reversed after the prefix and any sign.
 */
#include "project/PrefixedNumber.h"

#include <array>

QString PrefixedNumber(QStringView prefix, int32_t number, int base, bool upperCaseDigits) {
    const char* digitSet = upperCaseDigits ? "0123456789ABCDEF" : "0123456789abcdef";
    // Only base 10 shows a sign; in base 8 or 16 a negative number prints its bits unsigned, so -1
    // in base 16 gives "ffffffff".
    const bool negative = base == 10 && number < 0;
    // Negating in unsigned arithmetic keeps INT32_MIN defined: 0u - 0x80000000 is 0x80000000,
    // which prints as 2147483648.
    uint32_t value = negative ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
    std::array<char16_t, 12> digits{}; // 11 octal digits at most
    size_t count = 0;
    // The do-while makes at least one digit, so zero prints as "0".
    do {
        digits[count++] = static_cast<char16_t>(digitSet[value % static_cast<uint32_t>(base)]);
        value /= static_cast<uint32_t>(base);
    } while (value != 0);

    QString text(prefix.size() + (negative ? 1 : 0) + static_cast<qsizetype>(count), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (QChar c : prefix)
        *out++ = c.unicode();
    if (negative)
        *out++ = u'-';
    while (count > 0)
        *out++ = digits[--count];
    return text;
}
