#pragma once
#include "project/ProjectSettingValues.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The open project as it stood at one moment, for a document of its own to read on another thread: the bytes of
// the project file as the save writes them, and what the file does not hold. It shares nothing with the project it
// was taken of (see CProjectManager::TakeSnapshot and ReadSnapshot).
struct ProjectSnapshot {
    QByteArray bytes;
    QString name;
    QString path;
    int32_t modelId = 0;
    ProjectSettingValues::ArchiveDate date;
    QString md5;
    // Taken of a modified project: the build saves these bytes to `path` before it reads them, and the date and
    // MD5 are then the written file's (CProjectManager::SaveSnapshot).
    bool save = false;
};
