#pragma once
#include <QString>
#include <cstdint>

// The values of a project's settings that the settings dialog shows and edits; the project document's
// settings record fills them and takes them back.
struct ProjectSettingValues {
    // Local modification time of the project file when it was last read or written; not stored in the file.
    struct ArchiveDate {
        uint16_t Year = 0;
        uint8_t Month = 0;
        uint8_t Day = 0;
        uint8_t Hour = 0;
        uint8_t Minute = 0;
        uint8_t Second = 0;
    };

    // What a new project starts with; its upload password is the installation's default.
    static ProjectSettingValues ForNewProject();

    uint16_t Version = 1; // user program version
    ArchiveDate Date;
    QString Md5;         // MD5 of the project file, refreshed with the date
    QString Description; // line ends CR LF
    QString UploadPassword;
    bool AllowUpload = false;
};
