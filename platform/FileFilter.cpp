/*
 * Converts pipe-separated description and pattern pairs into Qt's ";;"-separated filters, and
 * appends a default extension to file names that have none.
 */
#include "platform/FileFilter.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace FileFilter {

QString ToQt(const QString& filter) {
    if (!filter.contains(u'|'))
        return filter;
    // Matches a parenthesised list ending the description, which is removed so ToQt appends its
    // own list only once: "Desc (*.a;*.b)" becomes "Desc".
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Reads parts two at a time. An odd last part forms no pair, and the empty pair from a
    // trailing "||" lists no patterns and is skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            patterns << (trimmed == u"*.*" ? QStringLiteral("*") : trimmed);
        }
        if (patterns.isEmpty())
            continue;
        QString description = parts[i];
        description.remove(trailingPatterns);
        entries << (description.isEmpty() ? QString() : description + u' ') + u'(' + patterns.join(u' ') + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
    const QString name = QFileInfo(path).fileName();
    // A dot anywhere in the name, even in "a.", keeps the path as it is, as does an empty name
    // such as a path ending in a separator.
    if (name.isEmpty() || extension.isEmpty() || name.contains(u'.'))
        return path;
    return path + u'.' + extension;
}

} // namespace FileFilter
