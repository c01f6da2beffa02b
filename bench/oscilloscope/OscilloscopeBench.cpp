// One oscilloscope sample (the grid read, a point on each of 16 channels, the scroll and the redraw) on
// recordings of 10,000 and of 1,000,000 points per channel, the time axis showing the last 60 seconds: the
// cost per sample should not grow with the recording.
#include "bench/common/BenchMain.h"
#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartLineSerie.h"
#include "comm/dialogs/CStatusGridCtrl.h"
#include "comm/watchbar/CWaveFormView.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CAddrMonitorTable.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/comm/dialogs/WatchProject.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include "tests/support/TestPaths.h"

namespace {

constexpr int kChannels = 16;
constexpr uint32_t kSamplePeriod = 20;

// Time that moves only when the benchmark says so.
class SteppedClock final : public Clock::Source {
public:
    uint32_t TickCount() override { return now; }
    void Sleep(uint32_t milliseconds) override { now += milliseconds; }
    uint32_t now = 1;
};

// A running monitor whose every element has a value that changes with each read.
class BusyMonitor final : public OnlineMonitor {
public:
    bool IsRunning() const override { return true; }
    void WatchElement(CModAddr& element) override {
        element.Value[0] = static_cast<uint8_t>(++m_reads % 97);
        element.Status = 0;
    }

private:
    unsigned m_reads = 0;
};

// An oscilloscope with 16 channels whose series already hold `points` points each, sampled every 20 ms.
class Recording {
public:
    explicit Recording(int64_t points) : m_project(std::make_unique<BusyMonitor>()), m_scope(&m_project) {
        if (!LoadWatchModel(m_project))
            throw std::runtime_error("shipped model not loaded");
        const ProgramFolder::ScopedOverride program(TestPaths::BuiltProgram());
        if (!m_resources.Load(QStringLiteral("Pelmira")))
            throw std::runtime_error("Pelmira not loaded");
        m_view = std::make_unique<CWaveFormView>(m_resources);
        m_view->OnInitialUpdate();
        CStatusGridCtrl& channels = *m_view->ChannelGrid();
        channels.BindTable(&m_table);
        for (int i = 0; i < kChannels; ++i) {
            auto node = std::make_unique<CAddrMonitorNode>();
            node->Address = QStringLiteral("D%1").arg(i);
            channels.AddRowFromNode(m_table.Nodes.AddTail(std::move(node)));
        }
        // The first sample makes the series and the second starts the clock; the recording is then filled in as
        // the samples would have, and the next sample comes at its end.
        m_view->AddSample();
        Step();
        for (unsigned id = 0; id < kChannels; ++id) {
            auto& series = dynamic_cast<CChartLineSerie&>(*m_view->Chart()->FindSeries(id));
            for (int64_t i = 0; i < points; ++i)
                series.AppendPoint(static_cast<double>(i * kSamplePeriod / 100),
                                   50 + 40 * std::sin(static_cast<double>(i + id) * 0.05));
        }
        Step(static_cast<uint32_t>(points * kSamplePeriod));
    }

    void Step(uint32_t milliseconds = kSamplePeriod) {
        m_clock.now += milliseconds;
        m_view->AddSample();
    }

private:
    SteppedClock m_clock;
    Clock::ScopedSource m_installation{m_clock};
    CProjectManager m_project;
    ProjectManagerScope m_scope;
    ResourceLibrary m_resources;
    CAddrMonitorTable m_table;
    std::unique_ptr<CWaveFormView> m_view;
};

// One recording per size, kept over the benchmark's repeated runs (filling a long one takes a while) until
// the application ends.
std::map<int64_t, std::unique_ptr<Recording>>& Recordings() {
    static std::map<int64_t, std::unique_ptr<Recording>> recordings;
    return recordings;
}

Recording& RecordingOf(int64_t points) {
    auto& recording = Recordings()[points];
    if (!recording)
        recording = std::make_unique<Recording>(points);
    return *recording;
}

void BM_AddSample(benchmark::State& state) {
    Recording& recording = RecordingOf(state.range(0));
    for (auto _ : state)
        recording.Step();
    state.counters["channels"] = kChannels;
}

} // namespace

BENCHMARK(BM_AddSample)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = RunBenchmarks(argc, argv);
    Recordings().clear();
    return result;
}
