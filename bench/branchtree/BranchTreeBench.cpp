// Builds the series/parallel branch tree of generated rungs of typical shape (3 to 20 elements, parallels nested
// up to 3 deep) at 10,000 and 100,000 rungs, and of single long rungs up to the 65534 nodes a diagram can store,
// so the rate in nodes per second and its linearity in the number of nodes can be read off.
#include "ladder/BranchTreeReduction.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CParallelBranch.h"
#include "ladder/CSeriesBranch.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kContact = 1;
constexpr int kCoil = 3;
constexpr int kMaxDepth = 3;

// Makes import-style trees (plain nodes and branches without junctions) for CLadderDiagram::InstallBranchTree.
class RungGenerator {
public:
    explicit RungGenerator(unsigned seed) : m_random(seed) {}

    // Elements in series ending in a coil, some of them grouped into parallels.
    CLadderNode* Rung(int elements) {
        auto* rung = static_cast<CSeriesBranch*>(Series(elements - 1, 0, true));
        rung->AddMember(new CLadderNode(kCoil));
        return rung;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    // A path that would be nothing but a parallel gets a contact after it, as the editor makes such paths.
    CLadderNode* Series(int elements, int depth, bool alwaysBranch = false) {
        std::vector<CLadderNode*> items;
        while (elements > 0) {
            if (depth < kMaxDepth && elements >= 2 && Between(0, 3) == 0) {
                const int used = std::min(elements, Between(2, 6));
                items.push_back(Parallel(used, depth + 1));
                elements -= used;
            } else {
                items.push_back(new CLadderNode(kContact));
                --elements;
            }
        }
        if (items.size() == 1 && items.front()->IsBranch())
            items.push_back(new CLadderNode(kContact));
        if (items.size() == 1 && !alwaysBranch)
            return items.front();
        auto* series = new CSeriesBranch;
        for (CLadderNode* item : items)
            series->AddMember(item);
        return series;
    }

    CLadderNode* Parallel(int elements, int depth) {
        const int paths = std::min(elements, Between(2, 3));
        auto* parallel = new CParallelBranch;
        for (int path = 0; path < paths; ++path) {
            const int share = path + 1 == paths ? elements : Between(1, elements - (paths - path - 1));
            parallel->AddMember(Series(share, depth));
            elements -= share;
        }
        return parallel;
    }

    std::mt19937 m_random;
};

struct RungSet {
    std::vector<std::unique_ptr<CLadderDiagram>> diagrams;
    qint64 nodes = 0;
};

RungSet MakeRungs(int count, int minElements, int maxElements) {
    RungSet set;
    RungGenerator generator(20261212);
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
