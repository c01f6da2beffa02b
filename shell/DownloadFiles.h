#pragma once
#include <QString>

// The files a download compares: the package the build writes, <folder>/<name>/<name>.szd, and the project file
// it was built from, <folder>/<name>.szp, for a project saved in <folder>.
struct DownloadFiles {
    QString packagePath;
    QString projectFilePath;

    static DownloadFiles ForProject(const QString& projectPath, const QString& projectName);
    // The extension of the package the build writes.
    static QString PackageExtension();

    // A build comes first when the project holds unsaved changes, either file is missing, or the project file
    // is not older than the package (equal times count as not older).
    bool NeedsBuild(bool modified) const;
};
