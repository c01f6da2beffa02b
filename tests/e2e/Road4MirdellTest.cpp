// Road 4: the transfer utility alone sends the package the main program built (the road's set-up) to the
// simulated PLC, which takes every section and runs; on the way the faults a user meets there: the start button
// pressed before a package is chosen, and a PLC that refuses a block of the program.
#include "platform/PromptPort.h"
#include "platform/widgets/CTextProgressCtrl.h"
#include "project/PackageHeader.h"
#include "project/PackageReader.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/e2e/ShownMessages.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"
#include "transfer/MirdellApp.h"

#include "tests/support/TestPaths.h"
#include "tests/support/UserInput.h"
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>

namespace {

using plcsim::FaultKind;
using plcsim::FaultTarget;
using Kind = SimulatedPlcLink::Kind;

// Control ids, looked up by Control as the child named "c" followed by the number, so kStart finds
// the object "c1247"; kOpenFailed, kSectionsFailed, kRunQuestion, kSectionWritten and
// kConfigurationName are string ids given to PromptPort::LoadString and compared with what the
// user is shown.
constexpr int kProgress = 1246, kStart = 1247, kBrowse = 1264, kPath = 1304;
constexpr int kOpenFailed = 726;
constexpr int kSectionsFailed = 851;
constexpr int kRunQuestion = 795;
constexpr int kSectionWritten = 787;
constexpr int kConfigurationName = 642;
constexpr int kConfigurationSectionType = 12;
constexpr int kDownloadBlock = 0x11;
// Passed to PlcSteps::StoppedPlc, so every link in this suite starts with that stopped PLC.
constexpr uint16_t kQx316MrId = 3120;
// Upper bound for each wait in PressStart; a transfer that never re-enables the start button fails
// the step after two minutes.
constexpr std::chrono::minutes kTransferLimit{2};

// Returns nullptr when no child of the dialog carries that name, so callers that need the control
// check the result first.
template <class T> T* Control(QDialog& dialog, int id) {
    return dialog.findChild<T*>(QStringLiteral("c%1").arg(id));
}

// Run once per link kind given in INSTANTIATE_TEST_SUITE_P; every member is built fresh for each
// run.
class Road4MirdellTest : public ::testing::TestWithParam<Kind> {
protected:
    // The package left by Road4PackageSetup is copied into the work folder under this road's own
    // name, then parsed into built so later steps can compare sections with what the PLC received;
    // the ASSERT stops the road if that set-up did not run first.
    void SetUp() override {
        WriteFileBytes(package, ReadFileBytes(TestPaths::Build(u"/tests/e2e/road4/road4.szd")));
        ASSERT_TRUE(built.Read(package)) << "the road's set-up left no package at "
                                         << TestPaths::Build(u"/tests/e2e/road4/road4.szd").toStdString();
    }
    // Only messages shown after index first, so a step sees just its own prompts; steps take first
    // from prompts.Shown().size() before they queue answers.
    QStringList MessagesFrom(qsizetype first) const { return MessagesShownSince(prompts, first); }
    // Presses the start button and waits until the road has ended: the button is enabled again.
    static void PressStart(QDialog& loader) {
        QPushButton* start = Control<QPushButton>(loader, kStart);
        ASSERT_NE(start, nullptr);
        UserInput::Click(UserInput::ScreenPoint(*start));
        // The condition is checked only after the click has returned, so the button has to be
        // greyed during the transfer and enabled again at its end.
        EXPECT_TRUE(ProcessEventsUntil([&] { return start->isEnabled(); }, kTransferLimit))
            << "the download never ended";
        EXPECT_TRUE(loader.isVisible()) << "the utility's window closed";
    }

    E2eProgramFolder folder;
    // Built after folder (declaration order), with the kind this run is parameterised on.
    SimulatedPlcLink link{GetParam(), PlcSteps::StoppedPlc(kQx316MrId), SimulatedPlcLink::Folder::Current};
    ScriptedPrompts prompts;
    GuiThreadLinkCheck noLinkCallOnGui;
    // A non-ASCII file name, so the browse step also checks that the path reaches the text field
    // unchanged.
    const QString package = folder.WorkPath(QStringLiteral("四号线.szd"));
    PackageReader built;
};

TEST_P(Road4MirdellTest, TheTransferUtilitySendsThePackageAndThePlcRuns) {
    // The dialog driver below is registered before Run starts the event loop, in which the loader
    // appears and the callback plays every step.
    MirdellApp app(folder.RegistryBase());
    Road road;
    bool shown = false;
    prompts.DriveDialog([&](QDialog& loader) {
        shown = true;
        road.Step("start before a package is chosen", [&] {
            const qsizetype first = prompts.Shown().size();
            // One OK answer for the one message box expected; the check below requires exactly the
            // open-failed text and nothing else.
            prompts.AnswerMessageBox(IDOK);
            PressStart(loader);
            EXPECT_EQ(MessagesFrom(first), QStringList{PromptPort::LoadString(kOpenFailed)});
            // An empty simulator log shows that the start button did nothing with the link when no
            // package was chosen.
            EXPECT_EQ(link.Sim().log().size(), 0) << "a link was opened";
        });
        road.Step("browse to the package", [&] {
            // Queued before the click so that the file dialog opened by browse is answered with
            // the package path.
            prompts.AnswerFileDialog(package);
            UserInput::Click(UserInput::ScreenPoint(*Control<QPushButton>(loader, kBrowse)));
            EXPECT_EQ(Control<QLineEdit>(loader, kPath)->text(), package);
        });
        road.Step("the PLC refuses block 3 of the program", [&] {
            // Per the step's name, the PLC refuses the third block sent with the download command;
            // the fault stays until clearFaults.
            link.Sim().addFault(FaultKind::RefuseBlock, FaultTarget::command(kDownloadBlock), 1, 3);
            const qsizetype first = prompts.Shown().size();
            // Two OK answers are queued; the checks only require the sections-failed text among
            // the messages and no run question.
            prompts.AnswerMessageBox(IDOK);
            prompts.AnswerMessageBox(IDOK);
            PressStart(loader);
            const QStringList messages = MessagesFrom(first);
            EXPECT_TRUE(messages.contains(PromptPort::LoadString(kSectionsFailed)))
                << messages.join(u'\n').toStdString();
            EXPECT_FALSE(messages.contains(PromptPort::LoadString(kRunQuestion))) << "reported as a success";
            // A refused transfer leaves no program image section in the simulated PLC.
            EXPECT_EQ(link.Sim().state().section(PlcSteps::kImageSectionType), nullptr);
        });
        road.Step("a second press sends every section and the PLC runs", [&] {
            // Same loader and same path as before; only the fault is gone, so this press has to
            // succeed on its own.
            link.Sim().clearFaults();
            const qsizetype first = prompts.Shown().size();
            // IDYES answers the run question, which must be the only message of this press.
            prompts.AnswerMessageBox(IDYES);
            PressStart(loader);
            EXPECT_EQ(MessagesFrom(first), QStringList{PromptPort::LoadString(kRunQuestion)});
            const plcsim::PlcState plc = link.Sim().state();
            const plcsim::ReceivedSection* image = plc.section(PlcSteps::kImageSectionType);
            ASSERT_NE(image, nullptr) << "no program image arrived";
            // The received image bytes must be a prefix of the package's program image section, so
            // the PLC may have received fewer bytes than the section holds.
            EXPECT_TRUE(built.Section(PackageHeader::ProgramImage).startsWith(image->bytes));
            EXPECT_NE(plc.section(kConfigurationSectionType), nullptr) << "no configuration arrived";
            EXPECT_EQ(plc.runState, 0) << "the PLC was not started";
        });
        road.Step("the loader shows the last section written", [&] {
            auto* progress = Control<CTextProgressCtrl>(loader, kProgress);
            ASSERT_NE(progress, nullptr);
            // The status text expected after the last section: the section-written string with its
            // %s replaced by the configuration's name, so the configuration must be sent last.
            const QString expected = PromptPort::LoadString(kSectionWritten)
                                         .replace(QStringLiteral("%s"), PromptPort::LoadString(kConfigurationName));
            EXPECT_EQ(progress->DisplayText(), expected);
            // The screenshot's name carries the link kind, so the Pty and Tcp runs keep separate
            // images.
            const QImage shot = RoadApp::Screenshot(loader, QStringLiteral("mirdell-loader-") +
                                                                QString::fromLatin1(KindName(GetParam())).toLower());
            // The status is drawn in the bar's colour across it.
            const QRect bar(progress->mapTo(&loader, QPoint(0, 0)), progress->size());
            // Any pixel of exactly the highlight colour inside the bar's rectangle passes; the
            // rectangle is mapped into the loader's coordinates, the same ones the screenshot
            // uses.
            const QRgb ink = progress->palette().color(QPalette::Highlight).rgb();
            EXPECT_TRUE(ScreenChecks::HasPixel(
                shot, [&](QRgb pixel) { return pixel == ink; }, bar));
        });
        road.Step("close", [&] { UserInput::Key(Qt::Key_Escape); });
    });
    EXPECT_EQ(app.Run(), 0);
    // Still false when the dialog callback never ran, that is, when no loader dialog appeared
    // before Run returned.
    EXPECT_TRUE(shown) << "the utility showed no window";
}

// Each instance is named after its link kind.
INSTANTIATE_TEST_SUITE_P(Links, Road4MirdellTest, ::testing::Values(Kind::Pty, Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
