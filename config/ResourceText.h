#pragma once
#include <QString>
#include <cstdint>

// A resource text with one "%d" (as the string table writes it) filled in with a number; a text without one
// stays as it is.
inline QString WithNumber(QString format, int64_t number) {
    const qsizetype at = format.indexOf(QLatin1String("%d"));
    return at < 0 ? format : format.replace(at, 2, QString::number(number));
}
