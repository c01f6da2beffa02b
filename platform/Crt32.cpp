/*
 * Parses integers and decimal numbers from UTF-16 text in the manner of the C run-time's wcstol,
 * wcstoul and wcstod, with 32-bit results and no dependence on the current locale. StrToL and
 * StrToUL share one scan that yields sign, magnitude, overflow and end offset; StrToL then clamps
 * the value while StrToUL wraps a negative one. The Format overloads pass a single value to a
 * printf-style format.
 */
#include "platform/Crt32.h"

#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool IsBlank(QChar c) {
    char16_t u = c.unicode();
    // Blanks are the space and tab through carriage return (0x09–0x0D).
    return u == ' ' || (u >= '\t' && u <= '\r');
}

int DigitValue(QChar c) {
    char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    // Above every allowed base, so any non-digit stops the scan.
    return 99;
}

struct ScanResult {
    bool negative = false;
    bool overflow = false;
    uint64_t magnitude = 0;
    qsizetype end = 0; // 0 when no digits
};

// The common scan of wcstol and wcstoul.
ScanResult ScanInteger(QStringView text, int base) {
    ScanResult r;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        r.negative = text[i] == u'-';
        ++i;
    }
    // A 0x counts as a prefix only when a hex digit follows: for "0xg" with base 0 the scan reads
    // just the 0, as octal, and ends at 1.
    auto hasHexPrefix = [&] {
        return i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') && i + 2 < n &&
               DigitValue(text[i + 2]) < 16;
    };
    if (base == 0) {
        if (hasHexPrefix()) {
            base = 16;
            i += 2;
        } else if (i < n && text[i] == u'0') {
            // The leading 0 is not skipped; it is scanned as an octal digit.
            base = 8;
        } else {
            base = 10;
        }
    } else if (base == 16 && hasHexPrefix()) {
        i += 2;
    }
    // An invalid base parses nothing, leaving end at 0.
    if (base < 2 || base > 36)
        return r;
    const qsizetype digitsStart = i;
    while (i < n && DigitValue(text[i]) < base) {
        // Past 0xFFFFFFFF accumulation stops, but digits are still consumed so that end covers
        // them all.
        if (!r.overflow) {
            r.magnitude = r.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(text[i]));
            if (r.magnitude > 0xFFFFFFFFull)
                r.overflow = true;
        }
        ++i;
    }
    // 0 marks no number even when blanks or a sign were read.
    r.end = i > digitsStart ? i : 0;
    return r;
}

} // namespace

namespace Crt32 {

int32_t StrToL(QStringView text, int base, qsizetype* end) {
    ScanResult r = ScanInteger(text, base);
    if (end)
        *end = r.end;
    if (r.end == 0)
        return 0;
    // A negative magnitude may reach 2^31: "-2147483648" gives INT32_MIN, and "2147483648" clamps
    // to INT32_MAX.
    const uint64_t limit = r.negative ? 0x80000000ull : 0x7FFFFFFFull;
    if (r.overflow || r.magnitude > limit)
        return r.negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    return r.negative ? static_cast<int32_t>(-static_cast<int64_t>(r.magnitude)) : static_cast<int32_t>(r.magnitude);
}

uint32_t StrToUL(QStringView text, int base, qsizetype* end) {
    ScanResult r = ScanInteger(text, base);
    if (end)
        *end = r.end;
    if (r.end == 0)
        return 0;
    if (r.overflow)
        return 0xFFFFFFFFu;
    uint32_t value = static_cast<uint32_t>(r.magnitude);
    // A negative value wraps modulo 2^32: "-1" gives 0xFFFFFFFF.
    return r.negative ? static_cast<uint32_t>(0u - value) : value;
}

double StrToD(QStringView text, qsizetype* end) {
    if (end)
        *end = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && IsBlank(text[i]))
        ++i;
    std::string number;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    qsizetype digits = 0;
    while (isDigit(i)) {
        number += static_cast<char>(text[i++].unicode());
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        while (isDigit(i)) {
            number += static_cast<char>(text[i++].unicode());
            ++digits;
        }
    }
    // Neither "." nor "-" alone counts as a number; ".5" and "5." do.
    if (digits == 0)
        return 0.0;
    qsizetype used = i;
    // An exponent is taken only when digits follow it: "1e+" ends at 1.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype k = i + 1;
        std::string exponent = "e";
        if (k < n && (text[k] == u'+' || text[k] == u'-'))
            exponent += static_cast<char>(text[k++].unicode());
        if (isDigit(k)) {
            while (isDigit(k))
                exponent += static_cast<char>(text[k++].unicode());
            number += exponent;
            used = k;
        }
    }
    // The text is checked above, so only the decimal point depends on the locale; the C one is fixed here.
    // Out of range, strtod gives +/-HUGE_VAL or a zero of the sign, as the run-time does.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const double value = strtod_l(number.c_str(), nullptr, cLocale);
    if (end)
        *end = used;
    return value;
}

bool IsWholeInteger(QStringView text, int base) {
    qsizetype end = 0;
    StrToL(text, base, &end);
    // Leading blanks are accepted but trailing ones are not, and an overflowing value still counts
    // as whole.
    return end != 0 && end == text.size();
}

// The format must take an argument of the matching type.
QString Format(const char* format, int32_t value) {
    return QString::asprintf(format, value);
}
QString Format(const char* format, uint32_t value) {
    return QString::asprintf(format, value);
}
QString Format(const char* format, double value) {
    return QString::asprintf(format, value);
}

} // namespace Crt32
