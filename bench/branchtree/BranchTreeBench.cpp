// Builds the series/parallel branch tree of generated rungs of typical shape (3 to 20 elements, parallels nested
// up to 3 deep) at 10,000 and 100,000 rungs, and of single long rungs up to the 65534 nodes a diagram can store,
// so the rate in nodes per second and its linearity in the number of nodes can be read off.
#include "bench/common/RandomRung.h"
#include "ladder/BranchTreeReduction.h"
#include "ladder/CLadderDiagram.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kContact = 1;
constexpr int kCoil = 3;

struct RungSet {
    std::vector<std::unique_ptr<CLadderDiagram>> diagrams;
    qint64 nodes = 0;
};

RungSet MakeRungs(int count, int minElements, int maxElements) {
    RungSet set;
    RandomRung generator(20261212, [](bool output) { return new CLadderNode(output ? kCoil : kContact); });
    std::mt19937 sizes(7);
    for (int i = 0; i < count; ++i) {
        auto diagram = std::make_unique<CLadderDiagram>();
        diagram->InitEmptyRung();
        diagram->InstallBranchTree(generator.Rung(std::uniform_int_distribution(minElements, maxElements)(sizes)));
        qsizetype entriesLeft = 0;
        diagram->SetRoot(BuildBranchTree(*diagram, &entriesLeft));
        if (entriesLeft != 1)
            std::abort(); // the generator made a rung that does not reduce
        set.nodes += diagram->GetNodes().GetCount() + 2;
        set.diagrams.push_back(std::move(diagram));
    }
    return set;
}

void Rebuild(benchmark::State& state, const RungSet& set) {
    for (auto _ : state) {
        for (const auto& diagram : set.diagrams)
            diagram->RebuildBranchTree();
        benchmark::DoNotOptimize(set.diagrams.front()->GetRoot());
    }
    state.counters["nodes"] = double(set.nodes);
    state.counters["nodes/s"] = benchmark::Counter(double(set.nodes), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TypicalRungs(benchmark::State& state) {
    const RungSet set = MakeRungs(int(state.range(0)), 3, 20);
    Rebuild(state, set);
}
BENCHMARK(BM_TypicalRungs)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_OneLongRung(benchmark::State& state) {
    const RungSet set = MakeRungs(1, int(state.range(0)), int(state.range(0)));
    Rebuild(state, set);
}
BENCHMARK(BM_OneLongRung)->Arg(1'000)->Arg(10'000)->Arg(24'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
