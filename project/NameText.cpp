/*
 * Scans the text once, refusing it at the first refused character.
 */
#include "project/NameText.h"

bool IsValidNameText(QStringView text) {
    constexpr QStringView kRefused = u"<>?\\\"*:/.";
    for (QChar c : text) {
        if (kRefused.contains(c))
            return false;
    }
    return true;
}
