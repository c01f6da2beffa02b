#include "shell/DownloadFiles.h"

#include <QDir>
#include <QFileInfo>

DownloadFiles DownloadFiles::ForProject(const QString& projectPath, const QString& projectName) {
    const QDir folder = QFileInfo(projectPath).dir();
    DownloadFiles files;
    files.packagePath = folder.filePath(projectName + QLatin1Char('/') + projectName + PackageExtension());
    files.projectFilePath = folder.filePath(projectName + QStringLiteral(".szp"));
    return files;
}

QString DownloadFiles::PackageExtension() {
    return QStringLiteral(".szd");
}

bool DownloadFiles::NeedsBuild(bool modified) const {
    const QFileInfo package(packagePath);
    const QFileInfo project(projectFilePath);
    if (modified || !package.exists() || !project.exists())
        return true;
    return project.lastModified() >= package.lastModified();
}
