/*
 * Checks user-supplied names before they become file names or C identifiers.
 */
#include "codegen/UserCodeNames.h"

#include <QRegularExpression>

bool IsPlainFileName(const QString& name) {
    // Any "..", even one inside a name such as "a..c", refuses the name.
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == u'/' || u == u'\\' || u == u'"' || u == u'\'')
            return false;
    }
    return true;
}

bool IsUserFunctionName(const QString& name) {
    // The pattern is compiled once, and \A with \z anchors it to the whole string, so no trailing
    // newline slips through.
    static const QRegularExpression pattern(
        QStringLiteral("\\AUSER_FUN_[0-9A-Fa-f]{8}_[0-9A-Fa-f]{4}_[0-9A-Fa-f]{4}_[0-9A-Fa-f]{4}_[0-9A-Fa-f]{12}\\z"));
    return pattern.match(name).hasMatch();
}
