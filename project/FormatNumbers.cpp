/*
 * Replaces each %d-style conversion in `format` with the next number and copies all other text
 * unchanged.
 */
#include "project/FormatNumbers.h"

#include "platform/Crt32.h"

#include <QRegularExpression>

QString FormatNumbers(const QString& format, const QList<int>& numbers) {
    // The pattern matches "%%", or "%" with an optional 0, an optional width digit of 1 to 9, an
    // optional second digit, then "d". "%5d" with 7 gives "    7".
    static const QRegularExpression conversion(QStringLiteral("%(%|0?[1-9]?[0-9]?d)"));
    QString result;
    auto next = numbers.begin();
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : conversion.globalMatch(format)) {
        result += QStringView(format).mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        if (match.captured(1) == u"%")
            result += u'%';
        else if (next != numbers.end())
            result += Crt32::Format(match.captured().toLatin1().constData(), int32_t{*next++});
        else
            result += match.captured();
    }
    result += QStringView(format).mid(copied);
    return result;
}
