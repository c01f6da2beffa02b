#include "shell/InterfaceLanguage.h"

std::optional<InterfaceLanguage> InterfaceLanguage::FromLangValue(const QString& value) {
    if (value == QLatin1String("Dovatel"))
        return InterfaceLanguage{value, kEnglishCommand, QStringLiteral("ENG")};
    if (value == QLatin1String("Pelmira"))
        return InterfaceLanguage{value, kChineseCommand, QStringLiteral("CHS")};
    return std::nullopt;
}
