/*
 * Converts between CR LF stored texts and LF edit texts.
 */
#include "project/MultiLineText.h"

namespace MultiLineText {

QString ToEditLines(const QString& stored) {
    QString edit = stored;
    return edit.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ToStoredLines(const QString& edited) {
    // CR LF is folded first, so a text that already holds CR LF does not become CR CR LF.
    QString stored = ToEditLines(edited);
    return stored.replace(u'\n', QStringLiteral("\r\n"));
}

qsizetype StoredLength(QStringView edited) {
    // Assumes LF line ends only: "a\nb" is stored as 4 characters.
    return edited.size() + edited.count(u'\n');
}

} // namespace MultiLineText
