// A chart with one series sorted by X, its bottom axis showing a fixed window of 3,000 points: a full redraw
// with 10,000 and with 1,000,000 points stored, and appending 100,000 and 1,000,000 points one by one, so the
// cost per redraw and per point can be compared across the sizes.
#include "bench/common/WidgetBenchMain.h"
#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartLineSerie.h"
#include "comm/chart/CChartStandardAxis.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

constexpr double kWindow = 3000;

// The oscilloscope's shape of chart: 800 x 400, a manual time axis and an automatic value axis.
std::unique_ptr<CChartCtrl> MakeChart() {
    auto chart = std::make_unique<CChartCtrl>();
    chart->resize(800, 400);
    chart->AddStandardAxis(CChartAxis::Left)->SetAutoMode(CChartAxis::AllPoints);
    chart->AddStandardAxis(CChartAxis::Bottom)->SetRange(0, kWindow);
    chart->Redraw();
    return chart;
}

double Sample(int64_t i) {
    return 100 * std::sin(static_cast<double>(i) * 0.01) + static_cast<double>(i % 17);
}

void BM_Redraw(benchmark::State& state) {
    const int64_t count = state.range(0);
    auto chart = MakeChart();
    CChartLineSerie* series = chart->AddLineSeries();
    for (int64_t i = 0; i < count; ++i)
        series->AppendPoint(static_cast<double>(i), Sample(i));
    // The window shows the last 3,000 points.
    chart->GetBottomAxis()->SetRange(static_cast<double>(count) - kWindow, static_cast<double>(count));
    for (auto _ : state)
        chart->Redraw();
    state.counters["points"] = static_cast<double>(series->PointCount());
}

void BM_Append(benchmark::State& state) {
    const int64_t count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto chart = MakeChart();
        CChartLineSerie* series = chart->AddLineSeries();
        state.ResumeTiming();
        for (int64_t i = 0; i < count; ++i)
            series->AppendPoint(static_cast<double>(i), Sample(i));
        state.PauseTiming();
        benchmark::DoNotOptimize(series->PointCount());
        chart.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_Redraw)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Append)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
