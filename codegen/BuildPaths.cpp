#include "codegen/BuildPaths.h"

#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"

QString BuildPaths::PackageExtension() {
    return QStringLiteral(".szd");
}

BuildPaths BuildPaths::Of(const CProjectManager& project) {
    BuildPaths paths;
    paths.programDir = ProgramFolder::Path();
    const CDeviceType* model = project.GetCurrentModel();
    paths.runtimeDir = paths.programDir + u'/' + (model ? model->Path : QString()) + QLatin1String("/ucommon");
    paths.buildDir = project.GetBuildDir();
    const QString base = paths.InBuild(project.GetProjectName());
    paths.listing = base + QLatin1String(".lst");
    paths.cSource = base + QLatin1String(".c");
    paths.image = base + QLatin1String(".bin");
    paths.package = base + PackageExtension();
    paths.linkerOutput = paths.InBuild(QStringLiteral("fl.out"));
    return paths;
}
