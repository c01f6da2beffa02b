/*
 * Fills one of five rung patterns, chosen by i, with five numbers derived from i.
 */
#include "TypicalRung.h"

#include <iterator>

namespace {

// %1, %3 and %4 are octal numbers (X, Y), %2 below 997, %5 below 200.
const char* const Patterns[] = {
    "[LD(X%1) LD(M%2) | LD(Y%3)] LDI(X%4) [OUT(Y%3) | SET(M%5)]",
    "[LD(M%2) | LDI(X%4) LD(M%5)] [OUT(M%1) | MOV(K%2,D%3)]",
    "LDI(X%1) [LDI(M%2) OUT(Y%3) | ADD(D%5,K1,D%5)]",
    "[LD(X%4) | LD(T%5)] LD(M%1) [TMR(T%5,K%2) | OUT(Y%3) | RST(M%2)]",
    "EQ(D%2,K%5) LD(X%3) LDI(M%1) [OUT(M%4) | CNT(C%5,K%2) | OUT(Y%1)]",
};

} // namespace

QString TypicalRungText(int i) {
    // Each number wraps to its field's range; e.g. i = 70 takes pattern 0 with %1 = 6, %2 = 70 and
    // %3 = 9, written in octal as 11.
    const QString numbers[] = {QString::number(i % 64, 8), QString::number(i % 997), QString::number(i % 61, 8),
                               QString::number((i * 7) % 64, 8), QString::number(i % 200)};
    QString rung = QString::fromLatin1(Patterns[i % std::size(Patterns)]);
    for (int field = 0; field < 5; ++field)
        rung.replace(QLatin1Char('%') + QString::number(field + 1), numbers[field]);
    return rung;
}
