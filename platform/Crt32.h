#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

// Number parsing with the rules of the Windows C run-time, where long is 32 bits, in the C locale
// whatever the user's locale is. Every number the system reads from text goes through here.
namespace Crt32 {

// wcstol: leading blanks, an optional sign, then digits of the base (base 16 allows "0x", base 0 picks
// 16, 8 or 10 from the prefix); stops at the first other character and clamps to the 32-bit range.
// *end receives the index after the last character used (0 when no digits were read).
int32_t StrToL(QStringView text, int base = 10, qsizetype* end = nullptr);

// wcstoul: as StrToL, but a leading '-' negates modulo 2^32 and overflow gives 0xFFFFFFFF.
uint32_t StrToUL(QStringView text, int base = 10, qsizetype* end = nullptr);

// atoi and _wtoi: decimal StrToL.
inline int32_t AToI(QStringView text) {
    return StrToL(text, 10);
}

// wcstod restricted to finite decimal numbers: blanks, sign, digits, optional fraction and exponent.
// "inf", "nan" and hexadecimal floats are not numbers here. No digits gives 0 and *end = 0; a value beyond
// the double range gives +/-HUGE_VAL and one too small for it zero, as the run-time does.
double StrToD(QStringView text, qsizetype* end = nullptr);

// atof and _wtof.
inline double AToF(QStringView text) {
    return StrToD(text);
}

// True when the whole text (after leading blanks) is one number in the given base.
bool IsWholeInteger(QStringView text, int base = 10);

// printf-style formatting of one number in the C locale ("%d", "%X", "%.2f", "%g", ...).
QString Format(const char* format, int32_t value);
QString Format(const char* format, uint32_t value);
QString Format(const char* format, double value);

} // namespace Crt32
