/*
 * Maps the LANG values and the language command ids onto the same language records, and checks
 * whether the chosen library file exists on disk.
 */
#include "shell/InterfaceLanguage.h"

#include "platform/widgets/ResourceLibrary.h"

#include <QFileInfo>

std::optional<InterfaceLanguage> InterfaceLanguage::FromLangValue(const QString& value) {
    if (value == QLatin1String("Dovatel"))
        return InterfaceLanguage{value, kEnglishCommand, QStringLiteral("ENG")};
    if (value == QLatin1String("Pelmira"))
        return InterfaceLanguage{value, kChineseCommand, QStringLiteral("CHS")};
    return std::nullopt;
}

std::optional<InterfaceLanguage> InterfaceLanguage::FromCommand(unsigned commandId) {
    // Goes through FromLangValue, so both routes give identical records for a language.
    if (commandId == kEnglishCommand)
        return FromLangValue(QStringLiteral("Dovatel"));
    if (commandId == kChineseCommand)
        return FromLangValue(QStringLiteral("Pelmira"));
    return std::nullopt;
}

bool InterfaceLanguage::IsInstalled() const {
    // isFile is false both for a missing path and for a directory of that name.
    return QFileInfo(ResourceLibrary::LibraryPath(libraryName)).isFile();
}
