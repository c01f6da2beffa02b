// The built transfer utility ends on SIGTERM with exit status 0 wherever the user left it: its loader idle, the
// connection settings it asks for, its message that the package cannot be opened, its file dialog. A download under
// way is finished first and its question whether to start the PLC answered No. How long each end took is printed as
// a figure; the waits only guard against a hang.
#include "platform/ProgramFolder.h"
#include "project/PackageHeader.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/comm/loader/LoaderBench.h"
#include "tests/comm/loader/LoaderPackage.h"
#include "tests/shell/FrameDriverLink.h"
#include "tests/shell/HeldDownloadEnd.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace {

const QString kBrowse = QStringLiteral("c1264");
const QString kStart = QStringLiteral("c1247");
constexpr int kDownloadBlockCommand = 0x11;
constexpr int kImageSectionType = 11, kConfigurationSectionType = 12;

// A copy of the utility driven through its window, with the simulated PLC named in its "comm.config" where asked.
class DrivenMirdell {
public:
    explicit DrivenMirdell(bool withPlc) : m_folder(copy.Folder()) {
        copy.SetEnvironment(QStringLiteral("LD_PRELOAD"), TestPaths::FrameDriver());
        copy.SetEnvironment(QStringLiteral("TESSARO_DRIVER_REPORT"), copy.File(QStringLiteral("report")));
        if (withPlc)
            link.emplace(SimulatedPlcLink::Kind::Tcp, CurrentPlc(), SimulatedPlcLink::Folder::Current);
    }

    bool Starts() {
        copy.Start(process);
        if (process.waitForStarted() && driver.WaitForReport())
            return true;
        ADD_FAILURE() << "no window: " << process.readAllStandardError().toStdString();
        return false;
    }

    QString Modal() const { return driver.Value(QStringLiteral("modal")); }

    // Tab to the loader's button and press it; true once a window other than the loader is in front.
    bool PressesFor(const QString& button) {
        const QString loader = Modal();
        return driver.TabToAndPress(button) && driver.ReportUntil([&] { return Modal() != loader; });
    }

    // The path typed into the file dialog up, and Enter until the loader is in front again.
    bool ChoosesFile(const QString& path, const QString& loader) {
        driver.Type(path);
        for (int enter = 0; enter < 4; ++enter) {
            driver.PressKeys(QStringLiteral("Return"));
            if (!driver.Report())
                return false;
            if (Modal() == loader)
                return true;
        }
        return false;
    }

    // SIGTERM ends the utility with status 0; prints how long it took.
    void EndsOnSigterm(const std::string& moment) {
        const qint64 took = driver.EndOnSigterm();
        ASSERT_GE(took, 0) << "SIGTERM did not end the utility";
        std::cout << "[ figure   ] SIGTERM to Mirdell, " << moment << ": it ended after " << took << " ms" << std::endl;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    ProgramCopy copy{QStringLiteral("Mirdell")};

private:
    ProgramFolder::ScopedOverride m_folder;

public:
    std::optional<SimulatedPlcLink> link;
    QProcess process;
    FrameDriverLink driver{process, copy.File(QStringLiteral("report"))};
};

TEST(MirdellTermination, SigtermEndsTheUtilityWhateverWaitsForTheUser) {
    const struct {
        const char* name;
        bool withPlc;
        std::function<void(DrivenMirdell&)> reach;
    } moments[] = {
        {"its loader idle", false,
         [](DrivenMirdell& mirdell) { EXPECT_EQ(mirdell.Modal(), QStringLiteral("Mirdell")); }},
        // Without "comm.config" the start asks for the connection settings first.
        {"the connection settings", false,
         [](DrivenMirdell& mirdell) { ASSERT_TRUE(mirdell.PressesFor(kStart)) << "no settings dialog"; }},
        // No package chosen: the message that it cannot be opened.
        {"its message box", true,
         [](DrivenMirdell& mirdell) {
             ASSERT_TRUE(mirdell.PressesFor(kStart)) << "no message";
             EXPECT_TRUE(mirdell.Modal().contains(u'|')) << mirdell.Modal().toStdString();
         }},
        {"its file dialog", false,
         [](DrivenMirdell& mirdell) { ASSERT_TRUE(mirdell.PressesFor(kBrowse)) << "no file dialog"; }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        DrivenMirdell mirdell(moment.withPlc);
        ASSERT_TRUE(mirdell.Starts());
        moment.reach(mirdell);
        if (!HasFatalFailure())
            mirdell.EndsOnSigterm(moment.name);
    }
}

// A download under way runs to its end when SIGTERM comes: every section reaches the PLC, the question whether to
// start it is answered No, and the utility ends.
TEST(MirdellTermination, ADownloadUnderWayIsFinishedBeforeTheUtilityEnds) {
    DrivenMirdell mirdell(true);
    plcsim::Simulator& plc = mirdell.link->Sim();
    ASSERT_TRUE(QDir().mkpath(mirdell.copy.File(QStringLiteral("work"))));
    const QString path = mirdell.copy.File(QStringLiteral("work/plant.szd"));
    LoaderPackage package;
    package.SetSection(PackageHeader::ProgramImage, LoaderPackage::Pattern(800, 3), 7);
    package.Write(path);
    // The PLC holds back its answer to the program image's second block until the test lets it go.
    plc.addFault(plcsim::FaultKind::Hold, plcsim::FaultTarget::block(kDownloadBlockCommand, 1));

    ASSERT_TRUE(mirdell.Starts());
    const QString loader = mirdell.Modal();
    ASSERT_TRUE(mirdell.PressesFor(kBrowse)) << "no file dialog";
    ASSERT_TRUE(mirdell.ChoosesFile(path, loader)) << "the file dialog stays: " << mirdell.Modal().toStdString();
    ASSERT_TRUE(mirdell.driver.TabToAndPress(kStart));
    ASSERT_TRUE(ProcessEventsUntil([&] { return plc.heldReplies() > 0; }, FrameDriverLink::kGuard))
        << "the download never started";

    const qint64 took = EndsAfterTheHeldDownload(mirdell.driver, mirdell.process, plc);
    ASSERT_GE(took, 0) << "the utility did not wait for the download, or did not end after it";
    std::cout << "[ figure   ] SIGTERM to Mirdell during a download: it ended " << took
              << " ms after the PLC answered again" << std::endl;
    EXPECT_EQ(mirdell.process.exitCode(), 0) << mirdell.process.readAllStandardError().toStdString();
    const plcsim::PlcState state = plc.state();
    const plcsim::ReceivedSection* image = state.section(kImageSectionType);
    ASSERT_NE(image, nullptr) << "no program image arrived";
    EXPECT_EQ(image->bytes, package.Section(PackageHeader::ProgramImage));
    EXPECT_NE(state.section(kConfigurationSectionType), nullptr) << "no configuration arrived";
    // No to the question whether to start the PLC.
    EXPECT_EQ(state.runState, 1);
}

} // namespace
