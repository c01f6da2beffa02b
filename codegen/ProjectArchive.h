#pragma once
#include "project/PackageHeader.h"

#include <QByteArray>
#include <QString>
#include <chrono>

class CBuildRedir;

// Packs the project file into the password-protected zip that a package carries for upload, with the program
// folder's archiver "z" ("z a -p<password> z.zip z.szp"). "z.szp" and "z.zip" live in a private temporary folder
// (mode 0700) that goes again afterwards, never in the program folder, which may be read-only and is shared. The
// runner's standard output stays off meanwhile, so the command line with the password never reaches the output.
class ProjectArchive {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::minutes(2);

    explicit ProjectArchive(CBuildRedir& runner, std::chrono::milliseconds timeout = kDefaultTimeout);

    // Appends the archive of `projectFile` as a section. False when the archiver cannot be started, exits with
    // an error, runs past the time-out (it is stopped) or leaves no archive; the caller reports the failure.
    bool Append(const QString& projectFile, QByteArray& package, PackageSlot& slot);

private:
    bool RunArchiver(const QString& folder);

    CBuildRedir& m_runner;
    std::chrono::milliseconds m_timeout;
};
