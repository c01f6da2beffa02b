#pragma once
#include <QString>
#include <cstdint>

// A settings file such as "config.ini" read and written one key at a time with the rules of Windows
// profile strings: "[Section]" lines open sections, "key=value" lines hold values, section and key names
// compare without regard to letter case, and the first match wins. A write changes or adds one line and
// leaves every other line, comment and blank line where it was.
//
// Encoding: the file is read as UTF-8 when its bytes are valid UTF-8 and as GBK otherwise (files written
// on Windows); every write stores the whole file as UTF-8, keeping a UTF-8 byte-order mark when it had one.
//
// Nothing is cached: each call reads the file afresh, so several objects on the same path agree.
class ProfileFile {
public:
    // Values are cut to this many characters when read, as the profile calls' 260-character buffer does.
    static constexpr int MaxValueLength = 259;

    explicit ProfileFile(QString path);

    const QString& Path() const { return m_path; }
    bool Exists() const;

    // The value of the key with blanks and one pair of enclosing quotes removed, or defaultValue (without
    // its trailing blanks) when the file, the section or the key is missing.
    QString GetString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;

    // The value as a 32-bit decimal number ("0x" introduces hexadecimal), read as far as it goes; a
    // missing or empty value gives defaultValue, a value without digits 0.
    int32_t GetInt(const QString& section, const QString& key, int32_t defaultValue) const;

    // Sets key=value in place, or adds the key at the end of its section, or the section at the end of
    // the file; creates a missing file. The file is replaced atomically, so a failed write leaves it as
    // it was. False when the file cannot be read or written, or when a name or the value would break the
    // file's line structure (a line break anywhere, "=" in the key, "]" in the section, empty names).
    bool WriteString(const QString& section, const QString& key, const QString& value);

private:
    QString m_path;
};
