#pragma once
#include <QString>
#include <optional>

// What the "LANG" value of "config.ini" selects: the resource library, the language command that shows as
// checked and the suffix of the per-user registry key.
struct InterfaceLanguage {
    static constexpr unsigned kEnglishCommand = 33085;
    static constexpr unsigned kChineseCommand = 33086;

    QString libraryName;
    unsigned languageCommandId = 0;
    QString registryKeySuffix;

    bool IsChinese() const { return languageCommandId == kChineseCommand; }

    // Only the exact names "Pelmira" and "Dovatel" select a library; anything else, the empty text included,
    // selects none.
    static std::optional<InterfaceLanguage> FromLangValue(const QString& value);
};
