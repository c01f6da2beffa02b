#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>

// A prefix followed by a number as "%d" (base 10), "%o" (base 8) or "%x"/"%X" (base 16) print it: octal and
// hexadecimal show the 32 bits unsigned. Built in one allocation, since addresses and constants are
// formatted for every operand drawn.
QString PrefixedNumber(QStringView prefix, int32_t number, int base, bool upperCaseDigits = false);
