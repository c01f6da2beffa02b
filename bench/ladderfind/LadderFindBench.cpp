// Finding and replacing in a program unit on the shipped model QX3-16MR: units of 1,000 and 10,000 generated
// networks with one match each, searched by find next from match to match to the end, and replaced all at
// once (one undo step per match). The time per network shows whether a step grows with the unit.
// Each is measured twice: as the passes follow one another (a unit of 1,000 networks then stays in the caches
// between passes, one of 10,000 does not), and with the caches emptied before every pass (both units read
// from memory), which compares the work per network alone.
#include "bench/common/BenchProject.h"
#include "bench/common/CacheEviction.h"
#include "bench/common/ProcessMemory.h"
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

void BM_FindEveryMatch(benchmark::State& state, bool emptyCaches) {
    const std::unique_ptr<CLogicProg> unit = GeneratedUnit(int(state.range(0)));
    CFindInfo criteria;
    criteria.findText = QStringLiteral("M0");
    criteria.addressMode = 1;
    for (auto _ : state) {
        unit->Deselect();
        if (emptyCaches)
            EvictCachesUntimed(state);
        int found = 0;
        while (unit->FindNext(criteria))
            ++found;
        if (found != state.range(0))
            state.SkipWithError("not one match per network");
    }
    state.counters["us_per_network"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_FindEveryMatch, cached, false)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindEveryMatch, from_memory, true)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_ReplaceAll(benchmark::State& state, bool emptyCaches) {
    CReplaceInfo criteria;
    criteria.findText = QStringLiteral("M0");
    criteria.replaceText = QStringLiteral("M1");
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CLogicProg> unit = GeneratedUnit(int(state.range(0)));
        if (emptyCaches)
            EvictCaches();
        state.ResumeTiming();
        const long faultsBefore = MinorFaults();
        unit->ReplaceAll(criteria);
        faults += MinorFaults() - faultsBefore;
        if (unit->GetCommandManager().GetUndoCount() != state.range(0))
            state.SkipWithError("not one replacement per network");
        state.PauseTiming();
        unit.reset();
        state.ResumeTiming();
    }
    // The undo records take new memory: a pass that finds it in what the previous pass freed takes fewer faults.
    state.counters["page_faults/network"] = double(faults) / double(state.iterations()) / double(state.range(0));
    state.counters["us_per_network"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_ReplaceAll, cached, false)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaceAll, from_memory, true)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const BenchProject project;
    return RunBenchmarks(argc, argv);
}
