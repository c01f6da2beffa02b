// Road 1 from the PLC on, with three networks imported from an IL listing where the road types its own: built,
// downloaded to the simulated PLC over TCP and started, then monitored in the ladder window, which draws the elements
// that are on in green, and in the watch grid; a bit forced from the ladder window, then the project uploaded from
// the PLC into a new file, which opens holding what was saved.
#include "ladder/widgets/CLogicProgView.h"
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "shell/CMainFrame.h"
#include "shell/OnlineCommands.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSections.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using Tables = plcsim::ModbusTables;

// Catalog id of the model the simulated PLC starts as; it must match the QX3-16MR model chosen in
// the import.
constexpr uint16_t kQx316MrId = 3120;
// Where the PLC keeps X0 and Y0 for Modbus.
constexpr int kX0 = 0x0000;
constexpr int kY0 = 0x3000;
// M0 also sits at address 0, but in the coils table, whereas X0 sits in the discrete inputs.
constexpr int kM0 = 0x0000;
// Modbus function codes for writing a single coil and for writing several coils; a force may
// arrive as either one.
constexpr int kWriteCoil = 5;
constexpr int kWriteCoils = 15;

// Whether the PLC was asked to write the coil at this address.
bool CoilWritten(plcsim::Simulator& sim, int address) {
    // Scans the simulator's request log. Only answered Modbus writes whose start address equals
    // `address` count.
    for (const plcsim::LoggedRequest& request : sim.log().entries()) {
        if (request.modbus && (request.code == kWriteCoil || request.code == kWriteCoils) &&
            request.address == address && request.outcome == plcsim::LoggedRequest::Answered)
            return true;
    }
    return false;
}

// The steps share state through the captured locals: the paths, the imported view and the sections
// taken at save. A failed step stops every later one.
TEST(Road1ImportedLadderTest, ThreeNetworksBuiltDownloadedMonitoredForcedAndUploaded) {
    E2eProgramFolder folder;
    // The simulated PLC starts stopped and is reached over TCP. It is declared before the app, so
    // it is destroyed after the app.
    SimulatedPlcLink link(SimulatedPlcLink::Kind::Tcp, PlcSteps::StoppedPlc(kQx316MrId),
                          SimulatedPlcLink::Folder::Current);
    ScriptedPrompts prompts;
    GuiThreadLinkCheck noLinkCallOnGui;
    RoadApp app(folder);
    Road road;
    // The file names are in Chinese, so non-ASCII paths pass through save, build, download and
    // upload.
    const QString listing = folder.WorkPath(QStringLiteral("灌装线.LST"));
    const QString project = folder.WorkPath(QStringLiteral("灌装线.szp"));
    const QString uploaded = folder.WorkPath(QStringLiteral("灌装线-上载.szp"));
    const QString password = QStringLiteral("fill42");
    QList<ProjectSections::Section> saved;
    QWidget* view = nullptr;
    // The monitor may be null before monitoring starts, so a null monitor counts as not running.
    const auto monitoring = [&] {
        const OnlineMonitor* monitor = app.Frame().GetDocument().GetMonitor();
        return monitor && monitor->IsRunning();
    };
    const auto watched = [&](const QString& address) { return PlcSteps::WatchedValue(app, address).toStdString(); };
    // Both watched bits show this value.
    const auto watchShows = [&](const QString& value) {
        return PlcSteps::WatchedValue(app, QStringLiteral("X0")) == value &&
               PlcSteps::WatchedValue(app, QStringLiteral("Y0")) == value;
    };
    // Grabs the ladder view and looks for any green pixel, since the view draws elements that are
    // on in green.
    const auto showsGreen = [&] { return ScreenChecks::HasPixel(view->grab().toImage(), ScreenChecks::IsGreen); };

    road.Step("start", [&] {
        ASSERT_TRUE(app.Started());
        // Wide enough for the coils at the right rail.
        app.Frame().resize(1280, 900);
    });
    road.Step("import the three networks on QX3-16MR", [&] {
        // Three networks: X0 drives Y0, M0 sets M1, and M1 drives Y1. Lines end in CRLF, and the
        // listing ends with END.
        WriteFileBytes(listing, "LD X0\r\nOUT Y0\r\nLD M0\r\nSET M1\r\nLD M1\r\nOUT Y1\r\nEND\r\n");
        ProjectSteps::ImportListing(app, prompts, listing, QStringLiteral("QX3-16MR"));
        view = app.ActiveDocument();
        ASSERT_NE(view, nullptr);
    });
    road.Step("allow the upload", [&] { PlcSteps::AllowUpload(app, prompts, password); });
    road.Step("watch X0 and Y0", [&] { PlcSteps::WatchAddresses(app, {QStringLiteral("X0"), QStringLiteral("Y0")}); });
    road.Step("save as a Chinese name", [&] {
        ProjectSteps::SaveAs(app, prompts, project);
        // The sections are taken right after the save, so the uploaded project can later be
        // compared with the document as saved.
        saved = ProjectSections::Of(app.Frame().GetDocument());
    });
    road.Step("build", [&] {
        PlcSteps::Build(app);
        ASSERT_TRUE(QFileInfo::exists(PlcSteps::PackagePath(app))) << "no package";
    });
    road.Step("download over TCP and run", [&] {
        PlcSteps::Download(app, prompts, true);
        EXPECT_NE(link.Sim().state().section(PlcSteps::kImageSectionType), nullptr);
        EXPECT_EQ(link.Sim().state().runState, 0) << "the PLC was not started";
    });
    road.Step("start monitoring: nothing is on", [&] {
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStartMonitor));
        ASSERT_TRUE(ProcessEventsUntil(monitoring)) << "the monitor never started";
        // Some cycles have passed once the PLC was answered a few more requests.
        const int requests = link.Sim().log().size();
        ASSERT_TRUE(ProcessEventsUntil([&] { return link.Sim().log().size() >= requests + 4; }));
        // Nothing has been switched on yet, so no element may be drawn green and both watched bits
        // must read OFF.
        EXPECT_FALSE(showsGreen()) << "green before any element is on";
        EXPECT_TRUE(ProcessEventsUntil([&] { return watchShows(QStringLiteral("OFF")); }))
            << "the watch grid shows X0 " << watched(QStringLiteral("X0")) << " and Y0 "
            << watched(QStringLiteral("Y0"));
    });
    road.Step("X0 and Y0 on in the PLC: drawn green", [&] {
        // X0 and Y0 are set directly in the simulator's tables; the monitor must read them back
        // over the link.
        link.Sim().update([](plcsim::PlcState& s) {
            s.modbus.setBit(Tables::DiscreteInputs, kX0, true);
            s.modbus.setBit(Tables::Coils, kY0, true);
        });
        EXPECT_TRUE(ProcessEventsUntil(showsGreen)) << "the view never drew an element on";
        const QImage shown = RoadApp::Screenshot(*view, QStringLiteral("ladder-monitor"));
        EXPECT_TRUE(ScreenChecks::HasPixel(shown, ScreenChecks::IsGreen));
    });
    road.Step("the watch grid shows X0 and Y0 on", [&] {
        EXPECT_TRUE(ProcessEventsUntil([&] { return watchShows(QStringLiteral("ON")); }))
            << "the watch grid shows X0 " << watched(QStringLiteral("X0")) << " and Y0 "
            << watched(QStringLiteral("Y0"));
    });
    road.Step("force M0 on from the ladder window", [&] {
        auto* ladder = qobject_cast<CLogicProgView*>(view);
        ASSERT_NE(ladder, nullptr);
        // M0 must be off before the force, so the later check shows that the force wrote it.
        EXPECT_FALSE(link.Sim().state().modbus.bit(Tables::Coils, kM0));
        PlcSteps::ForceFromView(app, *ladder, QStringLiteral("M0"), true);
        // Waits for the write request to appear in the log, then checks the coil's state in the
        // PLC itself.
        EXPECT_TRUE(ProcessEventsUntil([&] { return CoilWritten(link.Sim(), kM0); })) << "no write of M0 came";
        EXPECT_TRUE(link.Sim().state().modbus.bit(Tables::Coils, kM0)) << "M0 is not on in the PLC";
    });
    road.Step("stop monitoring", [&] {
        ASSERT_TRUE(app.ClickMenuCommand(OnlineCommands::kStopMonitor));
        EXPECT_FALSE(monitoring());
    });
    road.Step("upload into a new file: it opens holding what was saved", [&] {
        PlcSteps::Upload(app, prompts, password, uploaded);
        // The uploaded file must equal the saved one byte for byte. After it opens, each section
        // must equal the section taken at save.
        EXPECT_EQ(ReadFileBytes(uploaded), ReadFileBytes(project)) << "the uploaded file differs from the saved one";
        const QList<ProjectSections::Section> opened = ProjectSections::Of(app.Frame().GetDocument());
        ASSERT_EQ(opened.size(), saved.size());
        for (qsizetype i = 0; i < saved.size(); ++i)
            EXPECT_TRUE(opened[i].bytes == saved[i].bytes) << "the " << saved[i].name.toStdString() << " differ";
        EXPECT_EQ(app.Frame().windowTitle(), QFileInfo(uploaded).fileName());
        EXPECT_NE(app.ActiveDocument(), nullptr) << "no program window after the upload";
    });
    road.Step("exit", [&] {
        // Prompts are counted before exit, so any prompt added during exit fails the step.
        const qsizetype shown = prompts.Shown().size();
        app.Exit();
        EXPECT_EQ(prompts.Shown().size(), shown) << "a question came up at exit";
    });
}

} // namespace
