/*
 * Prepares a program copy for a run steered by the frame driver. It links the program files,
 * writes a new project into the copy's work folder, and sets the environment so the preloaded
 * driver writes its report to a file inside the copy.
 */
#include "tests/shell/DrivenProject.h"

#include "tests/shell/NewProjectFile.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <gtest/gtest.h>

DrivenProject PrepareDrivenProject(ProgramCopy& copy, int modelId, int networks) {
    DrivenProject driven;
    copy.LinkProgramFiles();
    EXPECT_TRUE(QDir().mkpath(copy.File(QStringLiteral("work"))));
    driven.project = copy.File(QStringLiteral("work/plant.szp"));
    driven.firstUnit = WriteNewProjectFile(copy.Folder(), driven.project, modelId, networks);
    driven.report = copy.File(QStringLiteral("report"));
    copy.SetEnvironment(QStringLiteral("LD_PRELOAD"), TestPaths::FrameDriver());
    copy.SetEnvironment(QStringLiteral("TESSARO_DRIVER_REPORT"), driven.report);
    return driven;
}
