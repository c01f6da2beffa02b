#pragma once
#include "platform/Object.h"
#include "project/ProjectSettingValues.h"

// The project's settings as the project document keeps them: the values that the settings dialog edits, and
// their record in the project file. The archive date and MD5 describe the file and are not stored in it.
class CProjectSetting : public CObject, public ProjectSettingValues {
public:
    static constexpr qint32 kRecordVersion = 1;

    // The defaults a new project starts with; the upload password is the installation's default.
    CProjectSetting();

    // The settings record: record version, user program version, description, upload password, allow-upload.
    // The record version is written as 1 and not looked at when read; a short record changes nothing.
    void Serialize(CArchive& ar) override;

    // Date of the file at `path`, just read or written whole, and the MD5 of its bytes. A time without a local
    // form gives 0 for the date and 255 for the time of day.
    void RefreshArchiveInfo(const QString& path, const QString& md5);
    static ArchiveDate ArchiveDateOf(const QString& path);
};
