/*
 * Reads and writes the settings record of the project file, and takes the archive date and MD5
 * from the file on disk; a new object starts from the new-project defaults.
 */
#include "project/CProjectSetting.h"

#include "platform/Archive.h"

#include <QDateTime>
#include <QFileInfo>

CProjectSetting::CProjectSetting() : ProjectSettingValues(ForNewProject()) {}

void CProjectSetting::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kRecordVersion << Version << Description << UploadPassword << qint32(AllowUpload ? 1 : 0);
        return;
    }
    // The record version is read only to step past it. Every field goes into a local before any
    // member is assigned, so a read that stops partway leaves the settings as they were.
    ar.ReadInt32();
    const quint16 version = ar.ReadUInt16();
    const QString description = ar.ReadString();
    const QString password = ar.ReadString();
    const qint32 allowUpload = ar.ReadInt32();
    Version = version;
    Description = description;
    UploadPassword = password;
    AllowUpload = allowUpload != 0;
}

void CProjectSetting::RefreshArchiveInfo(const QString& path, const QString& md5) {
    Date = ArchiveDateOf(path);
    Md5 = md5;
}

CProjectSetting::ArchiveDate CProjectSetting::ArchiveDateOf(const QString& path) {
    const QDateTime modified = QFileInfo(path).lastModified();
    // A file that does not exist gives an invalid time, and so this marker date.
    if (!modified.isValid())
        return {0, 0, 0, 255, 255, 255};
    const QDate day = modified.date();
    const QTime time = modified.time();
    return {quint16(day.year()), quint8(day.month()),   quint8(day.day()),
            quint8(time.hour()), quint8(time.minute()), quint8(time.second())};
}
