/*
 * Drives the project steps of the end-to-end roads through the menus, project tree and dialogs of
 * the running app, then checks each result as a user would see it. A dialog's answer is queued on
 * ScriptedPrompts before the menu click that raises the dialog, because the dialog runs and closes
 * within that click. New project and import share one helper, which picks the model in the model
 * dialog and then checks the document's current model.
 */
#include "tests/e2e/ProjectSteps.h"

#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "platform/PromptResponder.h"
#include "project/CProjectManager.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainFrame.h"
#include "shell/ProjectCommands.h"
#include "shell/ProjectContentCommands.h"
#include "tests/e2e/RoadApp.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace ProjectSteps {

namespace {
constexpr int kModelList = 1067;
constexpr int kUserInstFolder = 701;
constexpr int kUserInstName = 1249;

// Runs the command whose way passes through the model dialog, where `model` is chosen.
void ThroughModelDialog(RoadApp& app, ScriptedPrompts& prompts, unsigned command, const QString& model) {
    // The driver runs during the click, so `chosen` is read only after it. When the model is
    // missing from the list, the dialog is cancelled so the command ends, and the second assertion
    // names the missing model.
    bool chosen = false;
    prompts.DriveDialog([&](QDialog& dialog) {
        chosen = RoadDialog::Choose(dialog, kModelList, model);
        RoadDialog::Press(dialog, chosen ? IDOK : IDCANCEL);
    });
    ASSERT_TRUE(app.ClickMenuCommand(command)) << "no enabled entry for command " << command;
    ASSERT_TRUE(chosen) << "model " << model.toStdString() << " is not offered";
    ASSERT_TRUE(app.Frame().IsProjectLoaded());
    const CDeviceType* device = app.Frame().GetDocument().GetCurrentModel();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Name, model);
}

} // namespace

void NewProject(RoadApp& app, ScriptedPrompts& prompts, const QString& model) {
    ThroughModelDialog(app, prompts, ProjectCommands::kNewProject, model);
}

void ImportListing(RoadApp& app, ScriptedPrompts& prompts, const QString& path, const QString& model) {
    // The file dialog's answer is queued alongside the model dialog's driver, before the import
    // click that raises both dialogs.
    prompts.AnswerFileDialog(path);
    ThroughModelDialog(app, prompts, ProjectCommands::kImportProject, model);
    EXPECT_NE(app.Frame().MDIGetActive(), nullptr) << "no program window after the import";
}

void SaveAs(RoadApp& app, ScriptedPrompts& prompts, const QString& path) {
    prompts.AnswerFileDialog(path);
    ASSERT_TRUE(app.ClickMenuCommand(ProjectCommands::kSaveProjectAs)) << "no enabled entry for save as";
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(app.Frame().windowTitle(), QFileInfo(path).fileName());
    EXPECT_FALSE(app.Frame().GetDocument().IsModified());
}

void OpenMainProgram(RoadApp& app) {
    const CLogicProg* main = app.Frame().GetCodeExtension()->GetProgramUnits().GetUnits().GetHead();
    ASSERT_NE(main, nullptr) << "no main program";
    // The tree shows a unit as its address label, a colon and its name, as in P0:PUMPS.
    QTreeWidgetItem* entry = app.TreeItem(main->GetAddressLabel() + u':' + main->GetName());
    ASSERT_NE(entry, nullptr) << "the main program is not in the project tree";
    app.ClickTreeItem(*entry, Qt::LeftButton, true);
    // Events are pumped until the active document is a ladder view of this exact unit, because
    // another window may be in front first.
    EXPECT_TRUE(ProcessEventsUntil([&] {
        const auto* view = qobject_cast<CLogicProgView*>(app.ActiveDocument());
        return view && view->GetUnit() == main;
    })) << "the main program's window is not in front";
}

void Close(RoadApp& app) {
    // A document window's project menu has no close entry, so every document window is closed and
    // events are pumped until none is active. Only then is the close command clicked.
    for (QMdiSubWindow* window : app.Frame().GetMDIArea()->Documents())
        window->close();
    ASSERT_TRUE(ProcessEventsUntil([&] { return app.Frame().MDIGetActive() == nullptr; }));
    ASSERT_TRUE(app.ClickMenuCommand(ProjectCommands::kCloseProject)) << "no enabled entry to close the project";
    EXPECT_FALSE(app.Frame().IsProjectLoaded());
}

void NewUserInstruction(RoadApp& app, ScriptedPrompts& prompts, const QString& name) {
    // Types the name and presses OK in the dialog that the context entry opens. The driver is
    // queued before the right click that leads to the dialog.
    prompts.DriveDialog([&](QDialog& dialog) {
        RoadDialog::Type(dialog, kUserInstName, name);
        RoadDialog::Press(dialog, IDOK);
    });
    // The folder is found by the caption that PromptPort loads for this resource id, not by a
    // fixed text.
    QTreeWidgetItem* folder = app.TreeItem(PromptPort::LoadString(kUserInstFolder));
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(app.ChooseContextEntry([&] { app.ClickTreeItem(*folder, Qt::RightButton); },
                                       ProjectContentCommands::kNewUserInst));
}

} // namespace ProjectSteps
