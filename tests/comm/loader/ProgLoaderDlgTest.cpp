// The loader dialog offscreen on the built Pelmira, driven with real events against the simulated PLC.
#include "comm/dialogs/CProgLoaderDlg.h"
#include "tests/comm/loader/LoaderBench.h"
#include "tests/comm/loader/LoaderDialogControls.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

namespace {

using namespace LoaderDialogControls;

class ProgLoaderDlgTest : public ::testing::TestWithParam<Kind> {
protected:
    std::unique_ptr<CProgLoaderDlg> Loader(CProgLoaderDlg::Mode mode) {
        auto policy = std::make_unique<FixedLoaderPolicy>();
        // Builds a dialog with a FixedLoaderPolicy, whose ownership moves into the dialog, over
        // the bench's resources and default CommTimings. The mode is set before DoModal because
        // the tests check the Start button's label and the force box's visibility per mode.
        auto loader = std::make_unique<CProgLoaderDlg>(bench.Resources(), std::move(policy), nullptr,
                                                       CommTimings{});
        loader->SetMode(mode);
        return loader;
    }

    // Each test gets its own bench, made from the link kind under test and CurrentPlc(), so faults
    // and PLC state do not carry over between tests.
    LoaderBench bench{GetParam(), CurrentPlc()};
    ScriptedPrompts prompts;
};

} // namespace

TEST_P(ProgLoaderDlgTest, UploadModeRelabelsTheStartButtonAndHidesTheForceBox) {
    const auto loader = Loader(CProgLoaderDlg::UploadMode);
    // The callback runs while the dialog is shown modally. Esc closes it, so DoModal reports
    // IDCANCEL and the dialog is the only prompt recorded.
    prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "TessaroLoader");
        EXPECT_EQ(Control<QPushButton>(dialog, kStart)->text(), "上传工程");
        EXPECT_TRUE(Control<QCheckBox>(dialog, kForce)->isHidden());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(loader->DoModal(), IDCANCEL);
    EXPECT_EQ(prompts.Shown().size(), 1);
}

TEST_P(ProgLoaderDlgTest, DownloadModeReportsAPackageThatDoesNotOpenAndBrowsesForAnother) {
    bench.Package().Write(bench.PackagePath());
    const auto loader = Loader(CProgLoaderDlg::DownloadMode);
    // This path is never written, so opening it fails before the dialog appears. The scripted OK
    // answers that message, and Browse then gets the package written above.
    loader->SetPackagePath(bench.WorkPath(QStringLiteral("missing.szd")));
    prompts.AnswerMessageBox(IDOK);
    prompts.AnswerFileDialog(bench.PackagePath());
    prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_EQ(Control<QPushButton>(dialog, kStart)->text(), "下载工程");
        EXPECT_FALSE(Control<QCheckBox>(dialog, kForce)->isHidden());
        QTest::mouseClick(Control<QPushButton>(dialog, kBrowse), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(loader->DoModal(), IDOK);

    // The message, the loader, its file dialog.
    ASSERT_EQ(prompts.Shown().size(), 3);
    // Index 0 is the failure message, index 1 the loader itself and index 2 the file dialog, in
    // the order they were shown.
    EXPECT_EQ(prompts.Shown()[0].text, "文件打开失败！");
    EXPECT_EQ(prompts.Shown()[0].caption, "Tessaro");
    EXPECT_EQ(prompts.Shown()[2].kind, ShownPrompt::Kind::FileDialog);
    EXPECT_EQ(prompts.Shown()[2].filter, "User Data Files (*.szd)|*.szd||");
    EXPECT_TRUE(prompts.Shown()[2].defaultExtension.isEmpty());
}

TEST_P(ProgLoaderDlgTest, EscEnterAndClosingAreRefusedWhileARoadRuns) {
    bench.Package().Write(bench.PackagePath());
    const auto loader = Loader(CProgLoaderDlg::DownloadMode);
    loader->SetPackagePath(bench.PackagePath());
    // The driving callback sets `shown` before it clicks Start, so it points at the dialog by the
    // time the road asks its question.
    int resetsDuringRoad = -1;
    QDialog* shown = nullptr;
    prompts.AnswerMessageBox([&](const MessageBoxRequest&) {
        // The road waits for this answer: the dialog must stay whatever the user presses.
        ExpectLeavingRefused(*shown);
        resetsDuringRoad = bench.Sim().usb().resets();
        return IDNO;
    });
    prompts.DriveDialog([&](QDialog& dialog) {
        shown = &dialog;
        EXPECT_EQ(Control<QLineEdit>(dialog, kPath)->text(), bench.PackagePath());
        QTest::mouseClick(Control<QPushButton>(dialog, kStart), Qt::LeftButton);
        // The road runs from the click. The callback waits until the dialog hides itself after the
        // road has answered IDNO.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !dialog.isVisible(); }));
    });
    EXPECT_EQ(loader->DoModal(), IDCANCEL);

    // Only the program image (11) and the configuration (12) reached the PLC before the question
    // was declined.
    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{11, 12}));
    // The dialog closed after the road, resetting the PLC's USB device on its way out.
    EXPECT_EQ(bench.Sim().usb().resets(), resetsDuringRoad + 1);
}

TEST_P(ProgLoaderDlgTest, AnUploadedProjectToOpenIsTheDialogsAnswer) {
    const QByteArray project = LoaderPackage::ProjectFile(10, "a project file of one line");
    {
        // The override lasts only while AddArchiveOf packs the project with the built program's
        // archiver.
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        bench.Package().AddArchiveOf(project);
    }
    // The PLC keeps the packed archive, allows uploads and expects the same password that is typed
    // below.
    bench.Sim().update([&](PlcState& s) {
        s.archive = bench.Package().Section(PackageHeader::ProjectArchive);
        s.uploadAllowed = true;
        s.uploadPassword = "592613";
    });
    const QString target = bench.WorkPath(QStringLiteral("back.szp"));
    const auto loader = Loader(CProgLoaderDlg::UploadMode);
    prompts.AnswerFileDialog(target);
    prompts.DriveDialog([&](QDialog& dialog) {
        QTest::mouseClick(Control<QPushButton>(dialog, kStart), Qt::LeftButton);
        EXPECT_TRUE(ProcessEventsUntil([&] { return !dialog.isVisible(); }));
    });
    // The loader's road then shows the password dialog.
    prompts.DriveDialog([](QDialog& password) {
        EXPECT_EQ(password.windowTitle(), "请输入密码");
        QTest::keyClicks(Control<QLineEdit>(password, 1292), QStringLiteral("592613"));
        QTest::mouseClick(Control<QPushButton>(password, IDOK), Qt::LeftButton);
    });
    // IDYES accepts opening the uploaded project. The dialog still closes with IDCANCEL, and the
    // accepted path is read from UploadedProjectPath.
    prompts.AnswerMessageBox(IDYES);
    EXPECT_EQ(loader->DoModal(), IDCANCEL);
    EXPECT_EQ(loader->UploadedProjectPath(), target);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), project);
}

// Every test runs on TCP, pty and USB links, and each instance is named by KindName.
INSTANTIATE_TEST_SUITE_P(Links, ProgLoaderDlgTest, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });
