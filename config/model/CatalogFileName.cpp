/*
 * Accepts a catalog file name only when it is not "." or ".." and has no slash, backslash or
 * control character.
 */
#include "config/model/CatalogFileName.h"

#include <algorithm>

bool IsPlainCatalogFileName(const QString& name) {
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F;
    });
}
