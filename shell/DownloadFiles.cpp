/*
 * Finds where a project's package and project file lie and decides from their existence and times
 * whether a download must build first.
 */
#include "shell/DownloadFiles.h"

#include "codegen/PackageWriter.h"
#include "project/CProjectManager.h"

#include <QDir>
#include <QFileInfo>

DownloadFiles DownloadFiles::Of(const CProjectManager& project) {
    DownloadFiles files;
    files.packagePath = PackageWriter::PackagePath(project);
    files.projectFilePath = QDir(project.GetProjectDir()).filePath(project.GetProjectName() + QStringLiteral(".szp"));
    return files;
}

bool DownloadFiles::NeedsBuild(bool modified) const {
    const QFileInfo package(packagePath);
    const QFileInfo project(projectFilePath);
    if (modified || !package.exists() || !project.exists())
        return true;
    // When both files carry the same time the project is not older, so a build is still asked;
    // only a strictly newer package skips it.
    return project.lastModified() >= package.lastModified();
}
