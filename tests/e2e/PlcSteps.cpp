/*
 * Test steps that drive the application through its menus and dialogs as a user would: building
 * and collecting the build's output, downloading and uploading through the loader dialog, allowing
 * upload in the project settings, filling the watch grid and reading its values, and forcing a
 * ladder element from its view. The steps that open dialogs script their answers on
 * ScriptedPrompts before clicking the menu command, because the dialogs open while the click is
 * handled. Results are checked with gtest expectations. Each wait has a time limit, so a hang
 * fails the test instead of blocking it.
 */
#include "tests/e2e/PlcSteps.h"

#include "comm/dialogs/CStatusGridCtrl.h"
#include "comm/watchbar/CWatchBar.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptPort.h"
#include "platform/PromptResponder.h"
#include "project/CProjectManager.h"
#include "shell/BuildCommands.h"
#include "shell/CMainFrame.h"
#include "shell/DownloadFiles.h"
#include "shell/ProjectCommands.h"
#include "tests/e2e/RoadApp.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <chrono>
#include <gtest/gtest.h>

namespace PlcSteps {

namespace {
// The loader's start button is found by object name, "c" followed by this id. The other ids are
// the build's end line and controls of the settings and password dialogs.
constexpr int kLoaderStart = 1247;
constexpr int kBuildEnded = 660;
constexpr int kAllowUploadBox = 1305;
constexpr int kSettingsPassword = 1297;
constexpr int kPromptPassword = 1292;
// The cross compiler and the archiver run within these; a guard against a hang, not a timing check.
constexpr std::chrono::minutes kBuildLimit{4};
// Limits each loader road, so a stalled transfer fails within two minutes.
constexpr std::chrono::minutes kTransferLimit{2};
} // namespace

// Starts from the simulator's stopped state and changes only the device id.
plcsim::PlcState StoppedPlc(uint16_t deviceId) {
    plcsim::PlcState state = plcsim::PlcState::stopped();
    state.deviceId = deviceId;
    return state;
}

QStringList RunBuild(RoadApp& app, unsigned commandId) {
    // Lines already shown are skipped, so only this build's lines are returned. For example, 40
    // lines before the click and 55 after gives the last 15.
    const qsizetype before = app.OutputLines().size();
    CProjectManager& document = app.Frame().GetDocument();
    EXPECT_TRUE(app.ClickMenuCommand(commandId)) << "no enabled entry for command " << commandId;
    // Every build ends its output with the end line, failed or not; the lines come over from the compile thread.
    const QString endLine = PromptPort::LoadString(kBuildEnded);
    // The build counts as finished only when the flag is down and the end line has come over from
    // the compile thread. Either one alone could come first.
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return !document.IsBuildRunning() && app.OutputLines().mid(before).contains(endLine); }, kBuildLimit))
        << "the build never ended";
    return app.OutputLines().mid(before);
}

QStringList Build(RoadApp& app) {
    return RunBuild(app, BuildCommands::kCompile);
}

QString PackagePath(RoadApp& app) {
    return DownloadFiles::Of(app.Frame().GetDocument()).packagePath;
}

void Download(RoadApp& app, ScriptedPrompts& prompts, bool startPlc, int expectedMessages) {
    bool loaderShown = false;
    prompts.DriveDialog([&](QDialog& loader) {
        loaderShown = true;
        auto* start = loader.findChild<QPushButton*>(QStringLiteral("c%1").arg(kLoaderStart));
        ASSERT_NE(start, nullptr);
        RoadApp::Screenshot(loader, QStringLiteral("loader"));
        UserInput::Click(UserInput::ScreenPoint(*start));
        // The road ends when the loader closes or its start button is enabled again.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !loader.isVisible() || start->isEnabled(); }, kTransferLimit))
            << "the download never ended";
    });
    // The loader's messages are each answered OK. The box after them is answered yes or no by
    // startPlc.
    for (int i = 0; i < expectedMessages; ++i)
        prompts.AnswerMessageBox(IDOK);
    prompts.AnswerMessageBox(startPlc ? IDYES : IDNO);
    ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kDownload)) << "no enabled download entry";
    // Set only inside the dialog script, so false means the click never opened the loader.
    EXPECT_TRUE(loaderShown) << "no loader dialog";
}

namespace {

// Presses the loader's start button and waits for its road to end.
void RunLoaderRoad(QDialog& loader) {
    auto* start = loader.findChild<QPushButton*>(QStringLiteral("c%1").arg(kLoaderStart));
    ASSERT_NE(start, nullptr);
    UserInput::Click(UserInput::ScreenPoint(*start));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !loader.isVisible() || start->isEnabled(); }, kTransferLimit))
        << "the road never ended";
}

// A click on the box of a check box, where it takes clicks (the rest of a wide check box does not).
void CheckBox(QDialog& dialog, int id) {
    auto* box = qobject_cast<QCheckBox*>(RoadDialog::Control(dialog, id));
    ASSERT_NE(box, nullptr);
    QStyleOptionButton option;
    option.initFrom(box);
    // Asks the style for the part of the check box that takes clicks, then clicks its centre.
    const QRect clickable = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    UserInput::Click(UserInput::ScreenPoint(*box, clickable.center()));
    EXPECT_TRUE(box->isChecked()) << "check box " << id << " did not take the click";
}

CStatusGridCtrl& FirstWatchGrid(RoadApp& app) {
    return *app.Frame().WatchBar()->Grid(0);
}

// The element of the view's unit whose first operand reads `operand`, or null.
CLadderNode* ElementWithOperand(CLogicProgView& view, const QString& operand) {
    CLogicProg* unit = view.GetUnit();
    // A null unit ends the loop at once, so the function returns null.
    for (qsizetype i = 0; unit && i < unit->GetNetworkCount(); ++i) {
        for (CLadderNode* node : unit->GetNetworkAt(i)->GetDiagram().GetNodes()) {
            // Only the first operand is compared, and nodes with no operands are skipped. Networks
            // and their nodes are searched in order, and the first match is returned.
            if (!node->GetOperands().IsEmpty() && node->GetOperands().GetHead()->GetText() == operand)
                return node;
        }
    }
    return nullptr;
}

} // namespace

void AllowUpload(RoadApp& app, ScriptedPrompts& prompts, const QString& password) {
    bool accepted = false;
    prompts.DriveDialog([&](QDialog& settings) {
        CheckBox(settings, kAllowUploadBox);
        RoadDialog::Type(settings, kSettingsPassword, password);
        RoadDialog::Press(settings, IDOK);
        // Read after pressing OK. If the dialog did not close as accepted, the step fails below.
        accepted = settings.result() == QDialog::Accepted;
    });
    ASSERT_TRUE(app.ClickMenuCommand(ProjectCommands::kProjectSettings)) << "no enabled project settings entry";
    ASSERT_TRUE(accepted) << "the settings were not taken";
    EXPECT_TRUE(app.Frame().GetDocument().GetSetting().AllowUpload);
}

void WatchAddresses(RoadApp& app, const QStringList& addresses) {
    CWatchBar& bar = *app.Frame().WatchBar();
    bar.show();
    bar.raise();
    // The first tab is selected, because the steps use only grid 0.
    bar.Tabs()->setCurrentIndex(0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return bar.isVisible(); })) << "the watch bar is not shown";
    CStatusGridCtrl& grid = FirstWatchGrid(app);
    // The grid's rows are typed into, never added, so it must already have a row for each address.
    ASSERT_GE(grid.model()->rowCount(), addresses.size());
    for (int row = 0; row < addresses.size(); ++row) {
        TypeIntoCell(grid, grid.model()->index(row, CStatusGridCtrl::AddressColumn), addresses[row]);
        // The row counts as done only when it shows the address and no cell editor is left in the
        // viewport.
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return grid.model()->index(row, CStatusGridCtrl::AddressColumn).data().toString() == addresses[row] &&
                   !grid.viewport()->findChild<QLineEdit*>();
        })) << "row "
            << row << " does not show " << addresses[row].toStdString();
    }
}

QString WatchedValue(RoadApp& app, const QString& address) {
    const QAbstractItemModel& rows = *FirstWatchGrid(app).model();
    for (int row = 0; row < rows.rowCount(); ++row) {
        // The first row with that address gives the value. An address that is not watched gives an
        // empty string.
        if (rows.index(row, CStatusGridCtrl::AddressColumn).data().toString() == address)
            return rows.index(row, CStatusGridCtrl::ValueColumn).data().toString();
    }
    return {};
}

void ForceFromView(RoadApp& app, CLogicProgView& view, const QString& operand, bool on) {
    CLadderNode* element = ElementWithOperand(view, operand);
    ASSERT_NE(element, nullptr) << "no element " << operand.toStdString();
    CRect rect;
    ASSERT_TRUE(element->GetAbsoluteDisplayRect(rect));
    // The centre of the element's display rectangle. For example, left 10, right 50, top 20,
    // bottom 40 gives (30, 30), which is then mapped to the viewport and the screen.
    const QPoint at = view.ToViewport(CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    const QPoint global = UserInput::ScreenPoint(*view.viewport(), at);
    UserInput::Click(global);
    // The right click is made inside ChooseContextEntry, which picks the force-on or force-off
    // entry from the menu it opens.
    const bool chosen = app.ChooseContextEntry([&] { UserInput::Click(global, Qt::RightButton); },
                                               on ? CLogicProgView::kForceOn : CLogicProgView::kForceOff);
    EXPECT_TRUE(chosen) << "no enabled force entry in the view's menu";
}

void Upload(RoadApp& app, ScriptedPrompts& prompts, const QString& password, const QString& target) {
    bool loaderShown = false;
    bool passwordAsked = false;
    prompts.DriveDialog([&](QDialog& loader) {
        loaderShown = true;
        RunLoaderRoad(loader);
    });
    // The prompts are scripted in the order the upload shows them: the loader, the target file,
    // the password, then the question.
    prompts.AnswerFileDialog(target);
    prompts.DriveDialog([&](QDialog& prompt) {
        passwordAsked = true;
        RoadDialog::Type(prompt, kPromptPassword, password);
        RoadDialog::Press(prompt, IDOK);
    });
    // The question whether to open the uploaded project.
    prompts.AnswerMessageBox(IDYES);
    ASSERT_TRUE(app.ClickMenuCommand(BuildCommands::kUpload)) << "no enabled upload entry";
    EXPECT_TRUE(loaderShown) << "no loader dialog";
    EXPECT_TRUE(passwordAsked) << "no password prompt";
    CProjectManager& document = app.Frame().GetDocument();
    // The upload is complete once the document's path is the target and a project is loaded.
    EXPECT_TRUE(ProcessEventsUntil([&] { return document.GetPath() == target && app.Frame().IsProjectLoaded(); }))
        << "the uploaded project did not open";
}

} // namespace PlcSteps
