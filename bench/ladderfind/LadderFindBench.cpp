// Finding and replacing in a program unit on the shipped model QX3-16MR: units of 1,000 and 10,000 generated
// networks with one match each, searched by find next from match to match to the end, and replaced all at
// once (one undo step per match). The time per network shows whether a step grows with the unit.
#include "bench/common/BenchProject.h"
#include "ladder/CFindInfo.h"
#include "ladder/CLogicProg.h"
#include "ladder/CReplaceInfo.h"
#include "tests/ladder/RungBuilder.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

// Networks of a few elements each, M0 once among other operands.
std::unique_ptr<CLogicProg> GeneratedUnit(int networks) {
    auto unit = std::make_unique<CLogicProg>();
    for (int i = 0; i < networks; ++i) {
        auto network = std::make_unique<CNetwork>();
        const QString rung = QStringLiteral("LD(X%1) [LD(M%2) | LDI(M0)] MOV(D%3,D%4) OUT(Y%5)")
                                 .arg(i % 8)
                                 .arg(10 + i % 500)
                                 .arg(i % 100)
                                 .arg(100 + i % 100)
                                 .arg(i % 8);
        RungBuilder::Fill(network->GetDiagram(), rung);
        unit->InsertNetworkAt(unit->GetNetworkCount(), std::move(network));
    }
    return unit;
}

void BM_FindEveryMatch(benchmark::State& state) {
    const std::unique_ptr<CLogicProg> unit = GeneratedUnit(int(state.range(0)));
    CFindInfo criteria;
    criteria.findText = QStringLiteral("M0");
    criteria.addressMode = 1;
    for (auto _ : state) {
        unit->Deselect();
        int found = 0;
        while (unit->FindNext(criteria))
            ++found;
        if (found != state.range(0))
            state.SkipWithError("not one match per network");
    }
    state.counters["us_per_network"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindEveryMatch)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_ReplaceAll(benchmark::State& state) {
    CReplaceInfo criteria;
    criteria.findText = QStringLiteral("M0");
    criteria.replaceText = QStringLiteral("M1");
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CLogicProg> unit = GeneratedUnit(int(state.range(0)));
        state.ResumeTiming();
        unit->ReplaceAll(criteria);
        if (unit->GetCommandManager().GetUndoCount() != state.range(0))
            state.SkipWithError("not one replacement per network");
        state.PauseTiming();
        unit.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_network"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplaceAll)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const BenchProject project;
    return RunBenchmarks(argc, argv);
}
