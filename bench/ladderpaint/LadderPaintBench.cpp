// The ladder editor window offscreen (1000 x 800) on the shipped model QX3-16MR over units of generated typical
// networks. One paint of the viewport scrolled to the middle after the first (layout, drawing, copy from the
// double buffer), at 100 and 10,000 networks, with the monitor stopped and running: it should cost the same at
// both sizes. The first paint of a newly opened window, which lays out the networks in sight, at 1,000 and 10,000
// networks: it should cost the same at both sizes. The first paint with the layout of the rest that follows while
// the window is idle: its time per network shows whether laying out the whole unit is linear.
#include "bench/common/BenchProject.h"
#include "bench/common/TypicalRung.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgDoc.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PaintThreads.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/ResourceImages.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CModAddr.h"
#include "project/OnlineMonitor.h"
#include "tests/ladder/RungBuilder.h"

#include "tests/support/TestPaths.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr QSize kViewSize(1000, 800);

// A monitor that runs while `running` is set and reads every bit as set at odd addresses, every word as its
// address.
class BenchMonitor : public OnlineMonitor {
public:
    bool IsRunning() const override { return running; }
    void WatchElement(CModAddr& element) override {
        element.Value[0] = uint8_t(element.Addr);
        element.Value[1] = uint8_t(element.Addr >> 8);
        element.Status = 0;
    }

    bool running = false;
};

BenchMonitor* g_monitor = nullptr;
ResourceLibrary* g_resources = nullptr;
std::map<int, std::unique_ptr<CLogicProg>>* g_units = nullptr;

// A unit of typical networks, built once per size and kept while the project is installed.
CLogicProg& UnitOf(int networks) {
    std::unique_ptr<CLogicProg>& unit = (*g_units)[networks];
    if (!unit) {
        unit = std::make_unique<CLogicProg>();
        for (int i = 0; i < networks; ++i)
            RungBuilder::Fill(unit->AddNetwork()->GetDiagram(), TypicalRungText(i));
    }
    return *unit;
}

// A newly opened ladder window over the unit: its view has measured no text yet.
struct Window {
    explicit Window(CLogicProg& unit) {
        unit.SetNeedsLayout(true);
        document.SetUnit(&unit);
        view = std::make_unique<CLogicProgView>(*g_resources, document);
        view->resize(kViewSize);
        view->show();
        image = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // Sends the viewport one paint event, drawn into the image.
    void Paint() {
        QPainter painter(&image);
        view->viewport()->render(&painter);
    }

    CLogicProgDoc document;
    std::unique_ptr<CLogicProgView> view;
    QImage image;
};

void SetMonitoring(benchmark::State& state, bool running) {
    g_monitor->running = running;
    state.SetLabel(running ? "monitoring" : "monitor stopped");
}

// Arguments: networks, monitor running (0 or 1).
void BM_Repaint(benchmark::State& state) {
    Window window(UnitOf(int(state.range(0))));
    SetMonitoring(state, state.range(1) != 0);
    window.Paint();
    QScrollBar* bar = window.view->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    window.Paint();
    for (auto _ : state)
        window.Paint();
    g_monitor->running = false;
}
BENCHMARK(BM_Repaint)->ArgsProduct({{100, 10'000, 20'000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// `idleLayout`: the layout of the other networks while the window is idle is timed with the first paint.
void BM_FirstPaint(benchmark::State& state, bool idleLayout) {
    CLogicProg& unit = UnitOf(int(state.range(0)));
    SetMonitoring(state, false);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>(unit);
        state.ResumeTiming();
        window->Paint();
        while (idleLayout && !unit.GetLaidOutNetworks().IsWhole())
            QCoreApplication::processEvents();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["us/network"] = benchmark::Counter(
        double(state.range(0)) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_FirstPaint, in_sight, false)->Arg(1'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPaint, with_idle_layout, true)->Arg(1'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // As the programs paint: with Qt's pool set up as they set it.
    StartPaintThreads([](bool) { std::abort(); });
    auto monitor = std::make_unique<BenchMonitor>();
    g_monitor = monitor.get();
    const BenchProject project(std::move(monitor));
    ResourceLibrary resources;
    {
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        if (!resources.Load(QStringLiteral("Pelmira")))
            std::abort(); // the built resource library does not load
    }
    g_resources = &resources;
    PromptPort::SetStringLoader([&resources](int id) { return resources.LoadString(id); });
    ResourceImages::SetIconLoader([&resources](int id) { return resources.Icon(id).pixmap(QSize(16, 16)).toImage(); });
    std::map<int, std::unique_ptr<CLogicProg>> units;
    g_units = &units;
    const int result = RunBenchmarks(argc, argv);
    units.clear();
    PromptPort::ResetStringLoader();
    ResourceImages::SetIconLoader({});
    return result;
}
