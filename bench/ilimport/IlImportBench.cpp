// Imports generated IL texts of typical six-statement rungs (series and parallel contacts, MPS/MPP paths, block
// instructions, a box, outputs after outputs) into one main program: parsing, rung building, the folds and the
// networks with their node graphs. Reports statements per second at 2,000 and 20,000 rungs, so growth per
// statement can be compared. One untimed import first grows the heap to the size of the result (about 14 KB
// per rung): the first touch of fresh memory costs the kernel's page faults, which depend on the machine more
// than on the import (time a single run with farm-bench to see them).
//
// BM_ImportShape imports the long rungs that cost the import most, at 2,000 and 20,000 statements: blocks
// nested by ANB and ORB, outputs interleaved with contacts, and a chain of MPS with its MPP paths. Each reports
// time and peak memory per statement. An interleaved rung of 20,000 statements would need more nodes than a
// network can hold, so that text is made of rungs of at most 10,000 statements.
#include "bench/common/ProcessMemory.h"
#include "codegen/CLogicProgGenerator.h"
#include "ladder/CLogicProg.h"
#include "project/CLadderNodeType.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kStatementsPerRung = 6;
constexpr int kContact = 1;
constexpr int kBox = 2;
constexpr int kCoil = 3;

struct BenchInst {
    int code;
    const char* name;
    int operands;
    int nodeType;
    int wireType;
};

constexpr BenchInst kInsts[] = {
    {1, "LD", 1, 1, kContact}, {2, "LDI", 1, 2, kContact}, {3, "AND", 1, 1, kContact}, {4, "ANI", 1, 2, kContact},
    {5, "OR", 1, 1, kContact}, {7, "OUT", 1, 3, kCoil},    {19, "SET", 1, 11, kCoil},  {22, "ANB", 0, 0, 0},
    {23, "ORB", 0, 0, 0},      {24, "MPS", 0, 0, 0},       {26, "MPP", 0, 0, 0},       {201, "MOV", 2, 201, kBox},
};

// The model's catalogs, in the project document the node types are looked up in.
void FillCatalogs(CProjectManager& document) {
    CConfigCollection& catalogs = document.GetConfigCollection();
    for (const BenchInst& inst : kInsts) {
        auto type = std::make_unique<CInstType>();
        type->ID = inst.code;
        type->Name = QLatin1String(inst.name);
        for (int i = 0; i < inst.operands; ++i)
            type->Params.push_back(std::make_unique<CParaType>());
        catalogs.InstTypeTable.Add(std::move(type));
        if (inst.nodeType == 0 || catalogs.LadderNodeTypeTable.FindLadderNodeType(inst.nodeType))
            continue;
        auto nodeType = std::make_unique<CLadderNodeType>();
        nodeType->ID = inst.nodeType;
        nodeType->WireType = inst.wireType;
        for (int i = 0; i < inst.operands; ++i) {
            auto param = std::make_unique<CParaType>();
            param->Direction = i + 1;
            nodeType->Params.push_back(std::move(param));
        }
        catalogs.LadderNodeTypeTable.Add(std::move(nodeType));
    }
}

QString GenerateText(int rungs) {
    // %1 to %6 are element numbers of the rung.
    static const char* const kPatterns[] = {
        "LD X%1\r\nOR Y%2\r\nANI X%3\r\nAND M%4\r\nOUT Y%5\r\nSET M%6\r\n",
        "LD X%1\r\nMPS\r\nAND X%2\r\nOUT Y%3\r\nMPP\r\nOUT Y%4\r\n",
        "LD X%1\r\nLD X%2\r\nOR X%3\r\nANB\r\nMOV K%4 D%5\r\nOUT Y%6\r\n",
        "LDI X%1\r\nAND M%2\r\nLD M%3\r\nANI X%4\r\nORB\r\nOUT Y%5\r\n",
    };
    QString text;
    text.reserve(qsizetype(rungs) * 64);
    for (int rung = 0; rung < rungs; ++rung) {
        QString pattern = QLatin1String(kPatterns[rung % std::size(kPatterns)]);
        for (int i = 1; i <= 6; ++i)
            pattern.replace(QStringLiteral("%%1").arg(i), QString::number((rung + i) % 512));
        text += pattern;
    }
    return text + QStringLiteral("END\r\n");
}

// Times `importText` over and over, the freeing of what each import made left out, and reports the time per
// statement.
template <typename Import> void TimeImports(benchmark::State& state, const Import& importText, double statements) {
    for (auto _ : state) {
        CObjectList<CLogicProg> units;
        benchmark::DoNotOptimize(importText(units));
        state.PauseTiming();
        units.RemoveAll();
        state.ResumeTiming();
    }
    state.counters["ns/statement"] =
        benchmark::Counter(statements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ImportIl(benchmark::State& state) {
    const int rungs = int(state.range(0));
    CProjectManager document;
    const ProjectManagerScope scope(&document);
    FillCatalogs(document);
    const QString text = GenerateText(rungs);
    const auto importText = [&](CObjectList<CLogicProg>& units) {
        CLogicProgGenerator generator(text, document.GetConfigCollection().InstTypeTable);
        return generator.GeneratePrograms(units) && units.GetCount() == 1 &&
               units.GetHead()->GetNetworkCount() == rungs;
    };
    {
        CObjectList<CLogicProg> warmUp;
        if (!importText(warmUp))
            state.SkipWithError("the text did not import as one unit of all its rungs");
    }
    const double statements = double(rungs) * kStatementsPerRung;
    TimeImports(state, importText, statements);
    state.SetItemsProcessed(state.iterations() * int64_t(statements));
}

enum class Shape { NestedBlocks, InterleavedOutputs, PushChain };

// LD X0 ... LD Xn-1, then ANB and ORB by turns until one block is left, then OUT Y0.
QString NestedBlocks(int statements) {
    const int loads = (statements - 1) / 2 + 1;
    QStringList lines;
    for (int i = 0; i < loads; ++i)
        lines << QStringLiteral("LD X%1").arg(i % 512);
    for (int i = 1; i < loads; ++i)
        lines << (i % 2 ? QStringLiteral("ANB") : QStringLiteral("ORB"));
    lines << QStringLiteral("OUT Y0");
    return lines.join(QLatin1String("\r\n"));
}

// Rungs of LD X0, (OUT Yi, AND Xi) repeated, OUT Y0: each output branches off the contacts before it.
QString InterleavedOutputs(int statements) {
    constexpr int kLongestRung = 10'000;
    QStringList lines;
    for (int done = 0; done < statements;) {
        const int rung = std::min(kLongestRung, statements - done);
        lines << QStringLiteral("LD X0");
        for (int i = 1; i + 1 < rung; i += 2)
            lines << QStringLiteral("OUT Y%1").arg(i % 512) << QStringLiteral("AND X%1").arg(i % 512);
        lines << QStringLiteral("OUT Y0");
        done += rung;
    }
    return lines.join(QLatin1String("\r\n"));
}

// LD X0, (MPS, AND Xi) repeated, OUT Y0, then (MPP, OUT Yi) as often: each MPP path leaves the chain one level up.
QString PushChain(int statements) {
    const int pushes = (statements - 2) / 4;
    QStringList lines{QStringLiteral("LD X0")};
    for (int i = 1; i <= pushes; ++i)
        lines << QStringLiteral("MPS") << QStringLiteral("AND X%1").arg(i % 512);
    lines << QStringLiteral("OUT Y0");
    for (int i = pushes; i >= 1; --i)
        lines << QStringLiteral("MPP") << QStringLiteral("OUT Y%1").arg(i % 512);
    return lines.join(QLatin1String("\r\n"));
}

void BM_ImportShape(benchmark::State& state, Shape shape) {
    const int statements = int(state.range(0));
    CProjectManager document;
    const ProjectManagerScope scope(&document);
    FillCatalogs(document);
    const QString text = shape == Shape::NestedBlocks         ? NestedBlocks(statements)
                         : shape == Shape::InterleavedOutputs ? InterleavedOutputs(statements)
                                                              : PushChain(statements);
    const auto importText = [&](CObjectList<CLogicProg>& units) {
        CLogicProgGenerator generator(text, document.GetConfigCollection().InstTypeTable);
        return generator.GeneratePrograms(units) && units.GetCount() == 1;
    };
    // The peak of one import over what the process held before it: the parsed text, the rung parts and the
    // networks it makes.
    {
        CObjectList<CLogicProg> units;
        ResetPeak();
        const long before = StatusKb("VmRSS");
        if (!importText(units)) {
            state.SkipWithError("the text did not import as one unit");
            return;
        }
        state.counters["peak_bytes/statement"] = double(StatusKb("VmHWM") - before) * 1024.0 / statements;
    }
    TimeImports(state, importText, statements);
}

} // namespace

BENCHMARK(BM_ImportIl)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ImportShape, nested_blocks, Shape::NestedBlocks)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ImportShape, interleaved_outputs, Shape::InterleavedOutputs)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ImportShape, push_chain, Shape::PushChain)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
