#include "project/base/DefaultUploadPassword.h"

#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <optional>

namespace {

// One key of a profile file, found as the Windows profile functions find it: section and key names
// compared without case, blanks around names and value ignored, one pair of enclosing quotes removed.
std::optional<QString> ReadProfileValue(const QString& path, QStringView section, QStringView key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = TextCodec::FromAnsi(file.readAll()).split(u'\n');
    bool inSection = false;
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            inSection = close > 0 &&
                        QStringView(line).sliced(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals <= 0 ||
            QStringView(line).first(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.sliced(equals + 1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.sliced(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

} // namespace

QString DefaultUploadPassword() {
    return ReadProfileValue(ProgramFolder::File(QStringLiteral("config.ini")), u"Upload", u"DefaultPassword")
        .value_or(QStringLiteral("592613"));
}
