#include "tests/shell/NewProjectFile.h"

#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectAccess.h"
#include "tests/project/ProjectFakes.h"

#include <QFileInfo>
#include <gtest/gtest.h>

QString WriteNewProjectFile(const QString& programFolder, const QString& path, int modelId) {
    const ProgramFolder::ScopedOverride folder(programFolder);
    CProjectManager document(std::make_unique<OnlineMonitor>());
    const ProjectManagerScope current(&document);
    FakeProjectShell shell;
    shell.chosenId = modelId;
    document.SetShell(&shell);
    auto code = std::make_unique<CodeProjectExtension>(document);
    CodeProjectExtension& units = *code;
    document.SetExtension(std::move(code));
    EXPECT_TRUE(document.NewProject());
    document.SetName(QFileInfo(path).fileName());
    EXPECT_TRUE(document.WriteProjectFile(path));
    document.SetShell(nullptr);
    return units.GetProgramUnits().GetUnits().IsEmpty() ? QString()
                                                        : units.GetProgramUnits().GetUnits().GetHead()->GetName();
}
