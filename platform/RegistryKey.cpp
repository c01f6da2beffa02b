/*
 * Keeps string, integer and binary settings in an INI file through QSettings, with one key per
 * section and entry joined by a slash. Every write goes through Write, which syncs at once and
 * reports the status. Reads give the default back when the entry is missing.
 */
#include "platform/RegistryKey.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Registry sub-keys are separated by backslashes, QSettings groups by slashes.
QString EntryPath(const QString& section, const QString& entry) {
    // Backslashes in either part become slashes, so section "View\Grid" and entry "Pos" give the
    // key "View/Grid/Pos" and nest as groups.
    QString path = section + QLatin1Char('/') + entry;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

RegistryKey::RegistryKey(const QString& keyName, const QString& programName, const QString& baseFolder) {
    // An empty base folder means the user's generic configuration folder; a test passes its own.
    const QString base =
        baseFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : baseFolder;
    const QString file = QDir(base).filePath(keyName + QLatin1Char('/') + programName + QStringLiteral(".conf"));
    m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

RegistryKey::~RegistryKey() = default;

QString RegistryKey::FilePath() const {
    return m_settings->fileName();
}

QString RegistryKey::GetString(const QString& section, const QString& entry, const QString& defaultValue) const {
    return m_settings->value(EntryPath(section, entry), defaultValue).toString();
}

int RegistryKey::GetInt(const QString& section, const QString& entry, int defaultValue) const {
    const QVariant value = m_settings->value(EntryPath(section, entry));
    bool ok = false;
    // toInt fails for text that is no number, so a stored "abc" gives defaultValue rather than 0.
    const int number = value.toInt(&ok);
    return ok ? number : defaultValue;
}

QByteArray RegistryKey::GetBinary(const QString& section, const QString& entry) const {
    return m_settings->value(EntryPath(section, entry)).toByteArray();
}

bool RegistryKey::WriteString(const QString& section, const QString& entry, const QString& value) {
    return Write(section, entry, value);
}

bool RegistryKey::WriteInt(const QString& section, const QString& entry, int value) {
    return Write(section, entry, value);
}

bool RegistryKey::WriteBinary(const QString& section, const QString& entry, const QByteArray& value) {
    return Write(section, entry, value);
}

bool RegistryKey::Write(const QString& section, const QString& entry, const QVariant& value) {
    m_settings->setValue(EntryPath(section, entry), value);
    // sync writes the file now, so status reflects this write's outcome rather than that of a
    // later save.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
