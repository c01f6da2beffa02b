#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class QSettings;

// The program's per-user settings key (such as "TessaroCHS") in place of the Windows registry: string,
// integer and binary values by section and entry. Sections nest with "\" or "/" as registry sub-keys do.
// The values live in an INI-format file "<base>/<key name>/<program name>.conf", where the base is the
// user's configuration folder unless a test names another one.
class RegistryKey {
public:
    RegistryKey(const QString& keyName, const QString& programName, const QString& baseFolder = QString());
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    QString FilePath() const;

    QString GetString(const QString& section, const QString& entry, const QString& defaultValue = QString()) const;
    // defaultValue also when the stored value is no integer.
    int GetInt(const QString& section, const QString& entry, int defaultValue) const;
    // Empty when the entry is missing.
    QByteArray GetBinary(const QString& section, const QString& entry) const;

    // Each write reaches the file before it returns; false when it could not be stored.
    bool WriteString(const QString& section, const QString& entry, const QString& value);
    bool WriteInt(const QString& section, const QString& entry, int value);
    bool WriteBinary(const QString& section, const QString& entry, const QByteArray& value);

private:
    bool Write(const QString& section, const QString& entry, const QVariant& value);

    std::unique_ptr<QSettings> m_settings;
};
