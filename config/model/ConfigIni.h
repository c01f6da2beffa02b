#pragma once
#include <QString>
#include <array>

class ProfileFile;

// The settings file "config.ini" of the program folder: the interface language and the ladder colours.
namespace ConfigIni {

inline const QString kLangSection = QStringLiteral("LANG");
inline const QString kLangKey = QStringLiteral("LANG");
inline const QString kDefaultLang = QStringLiteral("Pelmira");
inline const QString kItemColorSection = QStringLiteral("ItemColor");

// One ladder colour key with the default written by start-up and the one the main frame writes; they differ
// only in how "AddrColor" spells zero.
struct ColorKey {
    const char* key;
    const char* startupDefault;
    const char* frameDefault;
};

inline constexpr std::array<ColorKey, 5> kColorKeys{{
    {"ProgTitleColor", "0x8000", "0x8000"},
    {"NetworkTitleColor", "0x8000", "0x8000"},
    {"NetworkCommentColor", "0x8000", "0x8000"},
    {"SymbleColor", "0x8000", "0x8000"},
    {"AddrColor", "0x0", "0x00"},
}};

enum class Writer { Startup, MainFrame };

QString Path();

// Writes "LANG" and the five colours in file order, with the defaults of the given writer; false when a
// write failed.
bool WriteDefaults(ProfileFile& file, Writer writer);

inline QString DefaultColor(const ColorKey& key, Writer writer) {
    return QString::fromLatin1(writer == Writer::Startup ? key.startupDefault : key.frameDefault);
}

} // namespace ConfigIni
