#pragma once
#include <QString>

class CProjectManager;

// The files a download compares: the package the build writes into the project's build folder, and the project
// file <folder>/<name>.szp it was built from, for a project saved in <folder>.
struct DownloadFiles {
    QString packagePath;
    QString projectFilePath;

    static DownloadFiles Of(const CProjectManager& project);

    // A build comes first when the project holds unsaved changes, either file is missing, or the project file
    // is not older than the package (equal times count as not older).
    bool NeedsBuild(bool modified) const;
};
