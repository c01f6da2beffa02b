// C generation of typical rungs of six IL statements on the shipped model QX3-16MR, one generator per network on
// one build state, as a build runs it. Reports statements per second for 2,000 and 20,000 rungs, so growth per
// statement can be compared.
#include "codegen/CStdCodeGenerator.h"
#include "codegen/GeneratorState.h"
#include "platform/ProgramFolder.h"
#include "project/CConfigCollection.h"
#include "project/CDeviceTypeCollection.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>
#include "tests/support/TestPaths.h"

namespace {

// Matches the six lines of each pattern below; the statement counters depend on it.
constexpr int StatementsPerRung = 6;
// Every 500 networks the state is reset and a new unit begun, so 20,000 rungs form 40 units.
constexpr int NetworksPerUnit = 500;

// Rungs as the ladder writes them: contacts, a block, outputs, function and timer boxes. %1, %3 and %4 are octal
// numbers (X, Y), %2 below 997, %5 below 200.
const char* const Patterns[] = {
    "LD   X%1\r\nAND   M%2\r\nOR   Y%3\r\nANI   X%4\r\nOUT   Y%3\r\nSET   M%5",
    "LD   M%2\r\nLDI   X%4\r\nAND   M%5\r\nORB\r\nOUT   M%1\r\nMOV   K%2  D%3",
    "LDI   X%1\r\nANI   M%2\r\nMPS\r\nOUT   Y%3\r\nMPP\r\nADD   D%5  K1  D%5",
    "LD   X%4\r\nAND   M%1\r\nTMR   T%3  K%5\r\nLD   T%3\r\nOUT   Y%3\r\nRST   M%2",
    "LD=   D%2  K%5\r\nAND   X%3\r\nOUT   M%4\r\nLD   M%4\r\nCNT   C%5  K%2\r\nOUT   Y%1",
};

QStringList NetworkTexts(int rungs) {
    QStringList texts;
    texts.reserve(rungs);
    for (int i = 0; i < rungs; ++i) {
        // Base 8 for the X and Y fields: i = 9 gives %1 "11", %3 "11" and %4 (63) "77"; i % 61
        // stays at most "74".
        const QString numbers[] = {QString::number(i % 64, 8), QString::number(i % 997), QString::number(i % 61, 8),
                                   QString::number((i * 7) % 64, 8), QString::number(i % 200)};
        // Patterns rotate with i, so i = 9 uses the fifth.
        QString lines = QString::fromLatin1(Patterns[i % std::size(Patterns)]);
        for (int field = 0; field < 5; ++field)
            lines.replace(QLatin1Char('%') + QString::number(field + 1), numbers[field]);
        // Each text is framed by a leading CRLF and a trailing U+FFFF.
        texts << QLatin1String("\r\n") + lines + QChar(0xFFFF);
    }
    return texts;
}

bool LoadModel(CConfigCollection& catalogs) {
    // The catalog folder is overridden only while the device types and the configuration load.
    const ProgramFolder::ScopedOverride programFolder(TestPaths::Source(u"/catalog"));
    CDeviceTypeCollection devices;
    if (!devices.LoadDeviceTypes())
        return false;
    for (int i = 0; i < devices.GetCount(); ++i) {
        if (devices.GetAt(i)->Name == QLatin1String("QX3-16MR"))
            return catalogs.LoadSystemConfig(*devices.GetAt(i));
    }
    // False also when no device is named QX3-16MR.
    return false;
}

void BM_GenerateC(benchmark::State& benchState) {
    CConfigCollection catalogs;
    if (!LoadModel(catalogs)) {
        benchState.SkipWithError("the shipped catalog does not load");
        return;
    }
    const int rungs = int(benchState.range(0));
    const QStringList texts = NetworkTexts(rungs);
    for (auto _ : benchState) {
        // A fresh state each pass, so every pass generates from the same start.
        GeneratorState state(catalogs);
        QString unit;
        for (int i = 0; i < rungs; ++i) {
            if (i % NetworksPerUnit == 0) {
                state.ResetGeneratorState();
                unit.clear();
            }
            CStdCodeGenerator generator(texts[i], state);
            QString c;
            if (!generator.GenerateStatements(c)) {
                // The first failing network stops the benchmark with the generator's message.
                benchState.SkipWithError(generator.ErrorText().toStdString().c_str());
                return;
            }
            unit += c;
        }
        benchmark::DoNotOptimize(unit.data());
    }
    // 2,000 rungs count as 12,000 statements per pass.
    const double statements = double(rungs) * StatementsPerRung;
    benchState.SetItemsProcessed(int64_t(benchState.iterations() * statements));
    // Inverted rate of the per-pass statements: the time per statement.
    benchState.counters["ns/statement"] =
        benchmark::Counter(statements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

// Runs each size for at least two seconds.
BENCHMARK(BM_GenerateC)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
