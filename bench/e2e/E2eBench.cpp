// Road 1's steps through the main program's frame, timed on projects of 100 and 2,000 networks: open (the
// import of an IL listing, which opens the main program), build (cross compiler and archiver timed apart),
// download to the simulated PLC over TCP and start it, the first monitored value drawn in the ladder window, and
// the upload of the project into a new file, which opens it.
// Reports each step's wall time and share of the road, and the share left once the tools and the link are
// taken out.
#include "bench/common/WidgetBenchMain.h"
#include "codegen/CodeProjectExtension.h"
#include "project/CProjectManager.h"
#include "shell/BuildCommands.h"
#include "shell/CMainFrame.h"
#include "shell/OnlineCommands.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/RoadApp.h"
#include "tests/e2e/ScreenChecks.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint16_t kQx316MrId = 3120;

// Three kinds of network in turn: a contact series to an output, a relay set, its contact to another relay.
QByteArray Listing(int networks) {
    QByteArray text;
    for (int i = 0; i < networks; ++i) {
        const QByteArray n = QByteArray::number(i % 200);
        switch (i % 3) {
        case 0:
            text +=
                "LD X" + QByteArray::number(i % 8) + "\r\nAND M" + n + "\r\nOUT Y" + QByteArray::number(i % 6) + "\r\n";
            break;
        case 1:
            text += "LD M" + n + "\r\nSET M" + QByteArray::number(400 + i % 200) + "\r\n";
            break;
        default:
            text +=
                "LD M" + QByteArray::number(400 + i % 200) + "\r\nOUT M" + QByteArray::number(200 + i % 200) + "\r\n";
        }
    }
    return text + "END\r\n";
}

const QString kUploadPassword = QStringLiteral("bench42");

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <class F> double Timed(F step) {
    const Clock::time_point start = Clock::now();
    step();
    return Ms(Clock::now() - start);
}

void BM_Road(benchmark::State& state) {
    E2eProgramFolder folder;
    SimulatedPlcLink link(SimulatedPlcLink::Kind::Tcp, PlcSteps::StoppedPlc(kQx316MrId),
                          SimulatedPlcLink::Folder::Current);
    ScriptedPrompts prompts;
    RoadApp app(folder);
    if (!app.Started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const QString listing = folder.WorkPath(QStringLiteral("bench.LST"));
    WriteFileBytes(listing, Listing(int(state.range(0))));

    for (auto _ : state) {
        // The import opens the project with its main program in front.
        const double open =
            Timed([&] { ProjectSteps::ImportListing(app, prompts, listing, QStringLiteral("QX3-16MR")); });
        PlcSteps::AllowUpload(app, prompts, kUploadPassword);
        ProjectSteps::SaveAs(app, prompts, folder.WorkPath(QStringLiteral("bench.szp")));
        if (!app.Frame().IsProjectLoaded()) {
            state.SkipWithError("the project did not open");
            return;
        }
        ProjectBuild& build = app.Frame().GetCodeExtension()->GetBuild();
        const std::chrono::nanoseconds toolsBefore = build.ToolTime();
        const double compile = Timed([&] { PlcSteps::Build(app); });
        const double tools = Ms(build.ToolTime() - toolsBefore);
        if (!QFileInfo::exists(PlcSteps::PackagePath(app))) {
            state.SkipWithError("the build failed");
            return;
        }
        const double download = Timed([&] { PlcSteps::Download(app, prompts, true); });
        link.Sim().update([](plcsim::PlcState& s) { s.modbus.setBit(plcsim::ModbusTables::DiscreteInputs, 0, true); });
        QWidget* view = app.ActiveDocument();
        const double firstValue = Timed([&] {
            app.ClickMenuCommand(OnlineCommands::kStartMonitor);
            ProcessEventsUntil(
                [&] { return view && ScreenChecks::HasPixel(view->grab().toImage(), ScreenChecks::IsGreen); });
        });
        app.ClickMenuCommand(OnlineCommands::kStopMonitor);
        const double upload = Timed([&] {
            PlcSteps::Upload(app, prompts, kUploadPassword, folder.WorkPath(QStringLiteral("bench-uploaded.szp")));
        });

        const double total = open + compile + download + firstValue + upload;
        state.counters["open_ms"] = open;
        state.counters["build_ms"] = compile;
        state.counters["build_tools_ms"] = tools;
        state.counters["download_ms"] = download;
        state.counters["first_value_ms"] = firstValue;
        state.counters["upload_ms"] = upload;
        state.counters["open_pct"] = 100 * open / total;
        state.counters["build_pct"] = 100 * compile / total;
        state.counters["download_pct"] = 100 * download / total;
        state.counters["first_value_pct"] = 100 * firstValue / total;
        state.counters["upload_pct"] = 100 * upload / total;
        // What is ours once the cross compiler, the archiver and the download (the link) are taken out; the
        // upload counts as ours whole, its transfer over the link included.
        state.counters["ours_pct"] = 100 * (total - tools - download) / total;
    }
    app.Exit();
}

} // namespace

// Argument: networks.
BENCHMARK(BM_Road)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
