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
    // The language a language command chooses; none for another id.
    static std::optional<InterfaceLanguage> FromCommand(unsigned commandId);
    // Whether the library's file lies in res/ of the program folder, so a start with it can succeed.
    bool IsInstalled() const;
};
