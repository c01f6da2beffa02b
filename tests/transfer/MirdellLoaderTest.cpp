// The transfer utility's loader offscreen on the built Pelmira, driven with real events against the simulated
// PLC on every link: the package check of the start button, the road without a model check and the dialog that
// stays open for the next PLC.
#include "platform/widgets/CTextProgressCtrl.h"
#include "tests/comm/loader/LoaderBench.h"
#include "tests/comm/loader/LoaderDialogControls.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"
#include "transfer/MirdellApp.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

namespace {

using namespace LoaderDialogControls;

// The message text the loader shows after each download; the tests compare the last prompt with
// it.
const QString kDownloadDone = QStringLiteral("程序下载成功，强制PLC进入运行模式？");

// Presses the start button and waits until the road has ended (the button is enabled again).
void PressStartAndWait(QDialog& dialog) {
    QPushButton* start = Control<QPushButton>(dialog, kStart);
    QTest::mouseClick(start, Qt::LeftButton);
    // A failed wait is only an EXPECT, so the caller goes on and its own later checks show what
    // the road left undone.
    EXPECT_TRUE(ProcessEventsUntil([&] { return start->isEnabled(); }));
}

// Each test runs once per link kind listed at the bottom of the file.
class MirdellLoaderTest : public ::testing::TestWithParam<Kind> {
protected:
    // Every call builds a fresh loader on the bench's resources with default timings; the caller
    // owns it.
    std::unique_ptr<CProgLoaderDlg> Loader() {
        return MirdellApp::CreateLoader(bench.Resources(), CommTimings{});
    }
    // Counts every request the simulated PLC logged since the bench was built, so zero means
    // nothing reached it over the link.
    int Requests() { return static_cast<int>(bench.Sim().log().entries().size()); }

    LoaderBench bench{GetParam(), CurrentPlc()};
    ScriptedPrompts prompts;
};

} // namespace

// Four cases: no choice at all, a path with nothing under it, a file too short for a package head,
// and a folder.
TEST_P(MirdellLoaderTest, StartWithoutAUsablePackageShowsTheOpenFailureAndOpensNoLink) {
    const struct {
        const char* name;
        QByteArray bytes; // written under the path unless null
        bool folder;
    } cases[] = {
        {"nothing chosen", QByteArray(), false},
        {"file gone", QByteArray(), false},
        {"shorter than a package head", QByteArray(120, 'x'), false},
        {"a folder", QByteArray(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own path; "file gone" writes no bytes and makes no folder, so its path
        // never exists.
        const QString path = bench.WorkPath(QString::fromUtf8(c.name) + QStringLiteral(".szd"));
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        if (!c.bytes.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        // Only "nothing chosen" skips browsing; the other three answer the file dialog with their
        // path.
        const bool choose = std::string_view(c.name) != "nothing chosen";
        const auto loader = Loader();
        // Prompts pile up across cases, so only those after this index belong to the current case.
        const qsizetype shownBefore = prompts.Shown().size();
        if (choose)
            prompts.AnswerFileDialog(path);
        // The single OK answers the failure message.
        prompts.AnswerMessageBox(IDOK);
        prompts.DriveDialog([&](QDialog& dialog) {
            if (choose)
                QTest::mouseClick(Control<QPushButton>(dialog, kBrowse), Qt::LeftButton);
            PressStartAndWait(dialog);
            EXPECT_TRUE(dialog.isVisible());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(loader->DoModal(), IDCANCEL);

        const QList<ShownPrompt> shown = prompts.Shown().mid(shownBefore);
        // Loader, file dialog and failure message when browsing (3); loader and failure message
        // otherwise (2).
        ASSERT_EQ(shown.size(), choose ? 3 : 2);
        const ShownPrompt& failure = shown.back();
        EXPECT_EQ(failure.text, "文件打开失败！");
        EXPECT_EQ(failure.caption, "Tessaro");
        EXPECT_EQ(failure.Icon(), unsigned(MB_ICONERROR));
        // Checked after every case, so no case may open the link.
        EXPECT_EQ(Requests(), 0);
    }
}

TEST_P(MirdellLoaderTest, SzdAndHexPackagesAreSentAlikeAndAgainOnTheNextPress) {
    const auto loader = Loader();
    QDialog* shown = nullptr;
    prompts.DriveDialog([&](QDialog& dialog) {
        shown = &dialog;
        EXPECT_EQ(dialog.windowTitle(), "Mirdell");
        // The controls named c1 and c2 must be absent from this dialog.
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("c1")), nullptr);
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("c2")), nullptr);
        EXPECT_EQ(Control<QPushButton>(dialog, kStart)->text(), "下载");
        EXPECT_EQ(Control<QCheckBox>(dialog, kForce)->text(), "强制更新系统");
        EXPECT_TRUE(Control<QLineEdit>(dialog, kPath)->text().isEmpty());
        // The seed grows on every write (szd: 1 then 2, hex: 3 then 4), so an image sent from a
        // stale read would fail the comparison below.
        int seed = 1;
        for (const char* name : {"plant.szd", "plant.hex"}) {
            SCOPED_TRACE(name);
            const QString path = bench.WorkPath(QString::fromLatin1(name));
            bench.Package().SetSection(PackageHeader::ProgramImage, LoaderPackage::Pattern(700, seed++), 7);
            bench.Package().Write(path);
            prompts.AnswerFileDialog(path);
            QTest::mouseClick(Control<QPushButton>(dialog, kBrowse), Qt::LeftButton);
            EXPECT_EQ(Control<QLineEdit>(dialog, kPath)->text(), path);
            for (int press = 0; press < 2; ++press) {
                // The second press reads the package afresh.
                if (press == 1) {
                    bench.Package().SetSection(PackageHeader::ProgramImage, LoaderPackage::Pattern(900, seed++), 7);
                    bench.Package().Write(path);
                }
                // Clearing the received sections makes the checks after the press see only what
                // this press sent.
                bench.Sim().update([](PlcState& s) { s.sections.clear(); });
                // One No per press answers the final question.
                prompts.AnswerMessageBox(IDNO);
                PressStartAndWait(dialog);
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{11, 12}));
                EXPECT_EQ(bench.Sim().state().section(11)->bytes, bench.Package().Section(PackageHeader::ProgramImage));
            }
        }
        // Return ends the dialog with IDOK, checked after DoModal.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(loader->DoModal(), IDOK);
    ASSERT_NE(shown, nullptr);

    // The loader, then per package its file dialog and two final questions; no question at browsing.
    QStringList texts;
    // The filter check covers both file dialogs.
    for (const ShownPrompt& prompt : prompts.Shown()) {
        if (prompt.kind == ShownPrompt::Kind::FileDialog)
            EXPECT_EQ(prompt.filter, "User Data Files (*.szd;*.hex)|*.szd;*.hex||");
        else if (prompt.kind == ShownPrompt::Kind::MessageBox)
            texts << prompt.text;
    }
    // Two packages times two presses gives four final questions; browsing asks none.
    EXPECT_EQ(texts, QStringList(4, kDownloadDone));
}

// The cases differ only in the device id the simulated PLC reports; each still shows just the
// loader and the final question.
TEST_P(MirdellLoaderTest, PackageOfAnotherModelIsSentWithoutAQuestion) {
    const struct {
        const char* name;
        uint16_t plcId;
    } cases[] = {{"a model that refuses foreign packages elsewhere", 1303}, {"another model", 3120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench.Sim().update([&](PlcState& s) {
            s.deviceId = c.plcId;
            s.sections.clear();
        });
        bench.Package().Write(bench.PackagePath());
        const auto loader = Loader();
        loader->SetPackagePath(bench.PackagePath());
        const qsizetype shownBefore = prompts.Shown().size();
        prompts.AnswerMessageBox(IDYES);
        prompts.DriveDialog([&](QDialog& dialog) {
            PressStartAndWait(dialog);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        loader->DoModal();

        EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{11, 12}));
        // Yes to the last question started the PLC.
        EXPECT_EQ(bench.Sim().state().runState, 0);
        // Setting runState back to 1 makes the next case's check of 0 prove its own Yes.
        bench.Sim().update([](PlcState& s) { s.runState = 1; });
        const QList<ShownPrompt> shown = prompts.Shown().mid(shownBefore);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[1].text, kDownloadDone);
    }
}

// The checks expect exactly one request of type 4, a section of type 1 ahead of the two program
// sections, and the PLC left in mode 1 with the package's system version.
TEST_P(MirdellLoaderTest, DueSystemUpdateSendsAPlcInItsApplicationToTheBootLoader) {
    bench.Sim().update([](PlcState& s) { s.systemVersion = 26; });
    bench.Package().Write(bench.PackagePath());
    const auto loader = Loader();
    loader->SetPackagePath(bench.PackagePath());
    prompts.AnswerMessageBox(IDNO);
    prompts.DriveDialog([&](QDialog& dialog) {
        PressStartAndWait(dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    loader->DoModal();

    EXPECT_EQ(bench.RequestCount(4), 1);
    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{1, 11, 12}));
    const PlcState plc = bench.Sim().state();
    EXPECT_EQ(plc.mode, 1);
    EXPECT_EQ(plc.systemVersion, LoaderPackage::kSystemVersionA);
    // The boot-loader road adds no question: only the loader and the final question are shown.
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown()[1].text, kDownloadDone);
}

TEST_P(MirdellLoaderTest, EscEnterAndClosingDoNothingDuringATransferAndTheDialogStaysOpenAfter) {
    bench.Package().Write(bench.PackagePath());
    const auto loader = Loader();
    loader->SetPackagePath(bench.PackagePath());
    QDialog* shown = nullptr;
    // This runs while the road waits for the answer; shown is already set because the dialog is
    // driven before start is pressed.
    prompts.AnswerMessageBox([&](const MessageBoxRequest&) {
        // The road waits for this answer: the dialog must stay whatever the user presses.
        ExpectLeavingRefused(*shown);
        return IDNO;
    });
    prompts.DriveDialog([&](QDialog& dialog) {
        shown = &dialog;
        PressStartAndWait(dialog);
        EXPECT_TRUE(dialog.isVisible());
        // The progress text left after the road ended.
        EXPECT_EQ(Control<CTextProgressCtrl>(dialog, kProgress)->GetWindowText(), "烧写用户配置信息成功！");
        // Closing once the transfer is over works and makes DoModal return IDCANCEL.
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(loader->DoModal(), IDCANCEL);
    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{11, 12}));
}

TEST_P(MirdellLoaderTest, CloseRequestedDuringATransferClosesTheDialogAfterIt) {
    bench.Package().Write(bench.PackagePath());
    const auto loader = Loader();
    loader->SetPackagePath(bench.PackagePath());
    prompts.AnswerMessageBox([&](const MessageBoxRequest&) {
        // The close request made during the road is held: the dialog stays visible until the road
        // ends and then closes by itself.
        loader->RequestClose();
        EXPECT_TRUE(loader->Dialog().isVisible());
        return IDNO;
    });
    prompts.DriveDialog([&](QDialog& dialog) {
        QTest::mouseClick(Control<QPushButton>(dialog, kStart), Qt::LeftButton);
        // The drive waits for the dialog to vanish instead of pressing Esc, since it must close
        // without further input.
        EXPECT_TRUE(ProcessEventsUntil([&] { return !dialog.isVisible(); }));
    });
    EXPECT_EQ(loader->DoModal(), IDCANCEL);
    EXPECT_EQ(bench.ReceivedTypes(), (QList<int>{11, 12}));
}

// Each instance is named by KindName, so failures show which link they ran on.
INSTANTIATE_TEST_SUITE_P(Links, MirdellLoaderTest, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });
