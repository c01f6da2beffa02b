/*
 * Builds a project file for the shell tests by running a real project manager through its
 * new-project path, with a fake shell that answers the model choice with `modelId` and a code
 * extension that holds the program units. When `networks` is positive, the main program's networks
 * are replaced by generated rungs before the file is written. The program folder override and the
 * current-project scope stay in force until the function returns.
 */
#include "tests/shell/NewProjectFile.h"

#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectAccess.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/project/ProjectFakes.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Every network is removed first, then `networks` rungs are added. Operands wrap with i % 8 and i
// % 900, so for i = 9 the rung uses X1 and M9, then LDI X4 (12 % 8), then Y1 and D9.
void FillMainProgram(CLogicProg& main, int networks) {
    while (main.GetNetworkCount() > 0)
        main.TakeNetworkAt(0);
    for (int i = 0; i < networks; ++i)
        RungBuilder::Fill(main.AddNetwork()->GetDiagram(),
                          QStringLiteral("[LD(X%1) | LD(M%2)] LDI(X%3) [OUT(Y%1) | ADD(D%2,K1,D%2)]")
                              .arg(i % 8)
                              .arg(i % 900)
                              .arg((i + 3) % 8));
}

} // namespace

QString WriteNewProjectFile(const QString& programFolder, const QString& path, int modelId, int networks) {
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
    // An empty unit list is left alone, so a model without units is still saved.
    if (networks > 0 && !units.GetProgramUnits().GetUnits().IsEmpty())
        FillMainProgram(*units.GetProgramUnits().GetUnits().GetHead(), networks);
    document.SetName(QFileInfo(path).fileName());
    EXPECT_TRUE(document.WriteProjectFile(path));
    // `shell` is declared after `document` and is destroyed first, so the document's pointer to it
    // is cleared beforehand.
    document.SetShell(nullptr);
    // Gives an empty string when the new project has no program units.
    return units.GetProgramUnits().GetUnits().IsEmpty() ? QString()
                                                        : units.GetProgramUnits().GetUnits().GetHead()->GetName();
}
