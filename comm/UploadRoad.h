#pragma once
#include "comm/UploadedArchive.h"

#include <QString>
#include <chrono>

class CQVCommTool;
class LoaderSession;
class QFile;

// The upload of the project archive a PLC keeps: connect, ask where to save the project, ask for the upload
// password, receive the archive into a private temporary folder, unpack the project file and save it, then
// offer to open it. Every failure after the save dialog ends in message 789 with the chosen file untouched.
class UploadRoad {
public:
    explicit UploadRoad(LoaderSession& session);

    void SetArchiverTimeout(std::chrono::milliseconds timeout) { m_archiverTimeout = timeout; }

    // The saved project's path when the user wants it opened; empty otherwise.
    QString Run();

private:
    // Password prompt, upload request and the announced blocks into `archive`; false when the user cancelled,
    // the PLC does not allow the upload (after message 645) or the transfer failed.
    bool UploadArchive(CQVCommTool& tool, QFile& archive) const;
    // Asks for the password until the PLC accepts one; false on Cancel, a failed request or "not allowed".
    bool RequestUpload(CQVCommTool& tool, uint32_t& size, uint16_t& blockCount) const;
    QString ChooseTarget() const;

    LoaderSession& m_session;
    std::chrono::milliseconds m_archiverTimeout = UploadedArchive::kDefaultTimeout;
};
