/*
 * Gathers one build's paths from the project, the program folder and the current model. The
 * listing, C source and image share the base <build>/<project name> and differ only by extension.
 */
#include "codegen/BuildPaths.h"

#include "codegen/PackageWriter.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"

BuildPaths BuildPaths::Of(const CProjectManager& project) {
    BuildPaths paths;
    paths.programDir = ProgramFolder::Path();
    const CDeviceType* model = project.GetCurrentModel();
    // Without a current model the model part is empty, giving <program>//ucommon.
    paths.runtimeDir = paths.programDir + u'/' + (model ? model->Path : QString()) + QLatin1String("/ucommon");
    paths.buildDir = project.GetBuildDir();
    const QString base = paths.InBuild(project.GetProjectName());
    paths.listing = base + QLatin1String(".lst");
    paths.cSource = base + QLatin1String(".c");
    paths.image = base + QLatin1String(".bin");
    paths.package = PackageWriter::PackagePath(project);
    paths.linkerOutput = paths.InBuild(QStringLiteral("fl.out"));
    return paths;
}
