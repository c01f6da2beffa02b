/*
 * Rejects paths that start with a separator or a drive letter. It then splits on both separators
 * and rejects any segment that is exactly "..".
 */
#include "project/base/RelativePath.h"

#include <QRegularExpression>

bool IsContainedRelativePath(QStringView path) {
    if (path.isEmpty())
        return true;
    if (path.front() == u'/' || path.front() == u'\\')
        return false;
    if (path.size() >= 2 && path[0].isLetter() && path[1] == u':')
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // "a/../b" fails, while segments such as "..." or "a..b" pass.
    return !path.toString().split(separators).contains(QStringLiteral(".."));
}
