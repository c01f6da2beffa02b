// The layout pass of ladder networks (measuring every operand with the real font, the branch tree, placing,
// aligning outputs, link nodes, reading order) on the shipped model QX3-16MR: generated networks of 3 to 20
// elements with parallels nested up to 3 deep, at 1,000 and 10,000 networks, so the rate in networks per second
// and its linearity can be read off; and single rungs nested 900 and 9,000 levels deep, whose time per node
// shows whether any step grows with the depth.
#include "bench/common/BenchProject.h"
#include "bench/common/RandomRung.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CVisualModel.h"
#include "platform/DeviceContext.h"
#include "platform/ProgramFolder.h"
#include "platform/TextMeasurerFontMetrics.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/ladder/NestedRung.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// Elements with valid operands of the kinds a program holds: contacts on inputs and relays, comparisons,
// coils, moves, additions and timers.
class ElementMaker {
public:
    CLadderNode* operator()(bool output) {
        const int n = m_next++;
        if (output) {
            switch (n % 5) {
            case 0:
                return Make(3, {QStringLiteral("Y%1").arg(n % 64, 0, 8)});
            case 1:
                return Make(11, {QStringLiteral("M%1").arg(n % 3000)});
            case 2:
                return Make(201, {QStringLiteral("D%1").arg(n % 3000), QStringLiteral("D%1").arg((n + 1) % 3000)});
            case 3:
                return Make(210, {QStringLiteral("D%1").arg(n % 3000), QStringLiteral("K%1").arg(n % 1000),
                                  QStringLiteral("D%1").arg((n + 7) % 3000)});
            default:
                return Make(27, {QStringLiteral("T%1").arg(n % 256), QStringLiteral("K%1").arg(n % 3000)});
            }
        }
        switch (n % 4) {
        case 0:
            return Make(1, {QStringLiteral("X%1").arg(n % 128, 0, 8)});
        case 1:
            return Make(2, {QStringLiteral("M%1").arg(n % 3000)});
        case 2:
            return Make(4, {QStringLiteral("X%1").arg(n % 128, 0, 8)});
        default:
            return Make(33, {QStringLiteral("D%1").arg(n % 3000), QStringLiteral("K%1").arg(n % 30000)});
        }
    }

    static CLadderNode* Make(int type, const QStringList& operands) {
        auto* node = new CLadderNode(type);
        node->Init();
        qsizetype next = 0;
        for (CTextBox* box : node->GetOperands())
            box->SetText(operands.value(next++));
        return node;
    }

private:
    int m_next = 0;
};

struct Networks {
    std::vector<std::unique_ptr<CLadderDiagram>> diagrams;
    qint64 nodes = 0;
};

Networks Generated(int count) {
    Networks set;
    RandomRung generator(20261212, ElementMaker());
    std::mt19937 sizes(7);
    for (int i = 0; i < count; ++i) {
        auto diagram = std::make_unique<CLadderDiagram>();
        diagram->InitEmptyRung();
        diagram->InstallBranchTree(generator.Rung(std::uniform_int_distribution(3, 20)(sizes)));
        set.nodes += diagram->GetNodes().GetCount() + 2;
        set.diagrams.push_back(std::move(diagram));
    }
    return set;
}

Networks Nested(int levels) {
    Networks set;
    auto diagram = NestedRung(levels);
    int n = 0;
    for (CLadderNode* node : diagram->GetNodes()) {
        node->SetParent(diagram.get());
        node->Init();
        if (!node->GetOperands().IsEmpty())
            node->GetOperands().GetHead()->SetText(QStringLiteral("M%1").arg(n++ % 3000));
    }
    set.nodes = diagram->GetNodes().GetCount() + 2;
    set.diagrams.push_back(std::move(diagram));
    return set;
}

// Each set is laid out once before the timing, as a view has done before it paints again: every text width is
// then known to the measurer and the first pass's link nodes are there to be replaced.
void LayOut(benchmark::State& state, const Networks& set) {
    TextMeasurerFontMetrics measurer;
    CDC dc(nullptr, measurer);
    for (const auto& diagram : set.diagrams)
        diagram->GetModel()->Layout(diagram.get(), &dc);
    for (auto _ : state) {
        for (const auto& diagram : set.diagrams)
            diagram->GetModel()->Layout(diagram.get(), &dc);
        benchmark::DoNotOptimize(set.diagrams.back()->GetLayoutRect());
    }
    const double networks = double(set.diagrams.size());
    state.counters["networks/s"] = benchmark::Counter(networks, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["us/network"] = benchmark::Counter(networks * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
    state.counters["ns/node"] = benchmark::Counter(
        double(set.nodes) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GeneratedNetworks(benchmark::State& state) {
    const Networks set = Generated(int(state.range(0)));
    LayOut(state, set);
}
BENCHMARK(BM_GeneratedNetworks)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_NestedRung(benchmark::State& state) {
    const Networks set = Nested(int(state.range(0)));
    LayOut(state, set);
}
BENCHMARK(BM_NestedRung)->Arg(900)->Arg(9'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const BenchProject project;
    return RunBenchmarks(argc, argv);
}
