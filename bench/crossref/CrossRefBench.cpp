// Rebuilds the address cross-reference index (CProjectManager::RebuildCrossReference) of generated projects of
// 1,000 and 10,000 networks on a shipped model. Each network holds 5 to 15 nodes with bit, word, 32-bit, "Kn"
// and indexed operands, some typed as symbols. The rate is per network, so the two sizes can be compared.
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/ladder/UnitsOnlyExtension.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include "tests/support/TestPaths.h"

namespace {

// Node type numbers handed to CLadderNode's constructor by AddNode.
constexpr int kContact = 1;
constexpr int kCoil = 3;
constexpr int kMove = 201;
constexpr int kDoubleMove = 203;
// Fill closes a unit once it holds this many networks.
constexpr int kNetworksPerUnit = 500;
// Size of the user symbol table: names Sym0 to Sym999 map to D7000 to D7999, and the generator's
// last case reads one of them by name.
constexpr int kSymbols = 1000;

// Builds the random units; the one generator threads through every choice, so a seed gives the
// same project on each run.
class ProjectGenerator {
public:
    explicit ProjectGenerator(unsigned seed) : m_random(seed) {}

    // A unit goes to the extension when it is full or after the last network: 1,000 networks make
    // two units of 500, and 1,234 would end with one unit of 234.
    void Fill(LadderProjectExtension& extension, int networks) {
        std::unique_ptr<CLogicProg> unit;
        for (int n = 0; n < networks; ++n) {
            if (!unit)
                unit = std::make_unique<CLogicProg>();
            unit->InsertNetworkAt(unit->GetNetworkCount(), Network());
            if (unit->GetNetworkCount() == kNetworksPerUnit || n + 1 == networks)
                extension.GetProgramUnits().GetUnits().AddTail(std::move(unit));
        }
    }

private:
    // Both ends are included.
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    std::unique_ptr<CNetwork> Network() {
        auto network = std::make_unique<CNetwork>();
        const int nodes = Between(5, 15);
        for (int i = 0; i < nodes; ++i) {
            // Six kinds, each with equal chance; case 5 falls to default.
            switch (Between(0, 5)) {
            case 0:
                // Digits 0 to 7 with tens 0 to 3, so X0 to X37 with no 8 or 9 in the last digit.
                AddNode(*network, kContact, {QStringLiteral("X%1").arg(Between(0, 7) + 10 * Between(0, 3))});
                break;
            case 1:
                AddNode(*network, kContact, {QStringLiteral("M%1").arg(Between(0, 7999))});
                break;
            case 2:
                AddNode(*network, kCoil, {QStringLiteral("Y%1").arg(Between(0, 7))});
                break;
            case 3:
                // A Kn bit group moved to an indexed word, e.g. "K2M100" to "D50V3".
                AddNode(*network, kMove,
                        {QStringLiteral("K%1M%2").arg(Between(1, 4)).arg(Between(0, 7000)),
                         QStringLiteral("D%1V%2").arg(Between(0, 7000)).arg(Between(0, 7))});
                break;
            case 4:
                AddNode(*network, kDoubleMove, {QStringLiteral("D%1").arg(Between(0, 7000)), QStringLiteral("K100")});
                break;
            default:
                // A symbol name as the source, one of those BM_RebuildCrossReference adds.
                AddNode(*network, kMove, {QStringLiteral("Sym%1").arg(Between(0, kSymbols - 1)), QStringLiteral("D1")});
                break;
            }
        }
        return network;
    }

    static void AddNode(CNetwork& network, int type, const QStringList& operands) {
        auto node = std::make_unique<CLadderNode>(type);
        for (const QString& operand : operands)
            node->AddOperandBox(1)->SetText(operand);
        network.GetDiagram().GetNodes().AddTail(std::move(node));
    }

    std::mt19937 m_random;
};

void BM_RebuildCrossReference(benchmark::State& state) {
    const int networks = int(state.range(0));
    CProjectManager document;
    const ProjectManagerScope scope(&document);
    {
        // The catalog folder is overridden only while the model loads.
        const ProgramFolder::ScopedOverride folder(TestPaths::Source(u"/catalog"));
        CDeviceType model;
        model.Path = QStringLiteral("QL5-40MT");
        if (!document.GetConfigCollection().LoadSystemConfig(model)) {
            state.SkipWithError("the model does not load");
            return;
        }
    }
    CSymbolTable* symbols = document.GetSymbolTables().AddUserSymbolTable();
    for (int i = 0; i < kSymbols; ++i)
        symbols->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("D%1").arg(7000 + i),
                                                       QStringLiteral("Sym%1").arg(i), QString()));
    auto owned = std::make_unique<UnitsOnlyExtension>();
    // The fixed seed makes the first 1,000 networks of the larger project match the smaller one.
    ProjectGenerator(7).Fill(*owned, networks);
    document.SetExtension(std::move(owned));

    // Only the rebuild is timed; the project is built outside the loop.
    for (auto _ : state)
        document.RebuildCrossReference();
    state.SetItemsProcessed(state.iterations() * networks);
    state.counters["networks"] = networks;
}

} // namespace

// One run per size, reported in milliseconds.
BENCHMARK(BM_RebuildCrossReference)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Offscreen unless the caller sets a platform, so it runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text boxes carry fonts, which need the GUI application.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
