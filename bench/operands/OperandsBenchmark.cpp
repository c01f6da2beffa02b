// Classification and normalisation of operand texts, as every ladder paint and verification does them.
#include "platform/ProgramFolder.h"
#include "project/CConfigCollection.h"
#include "project/CDeviceTypeCollection.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include "tests/support/TestPaths.h"

namespace {

// Times the address type table's classification of a million generated operand texts, plus the
// lookup of the main part for plain and indexed addresses, after loading the catalog for device
// type 3120. MixedOperands builds the texts once before the timed loop, so only classification and
// lookup are measured. The counter "classified" gives how many texts per pass the table accepted.
constexpr int kOperands = 1000000;

// A deterministic mix of constants, plain, indexed and grouped addresses, lower-case and invalid texts.
QStringList MixedOperands() {
    // A fixed seed gives the same texts on every run; n(below) lies in 0 to below-1 by modulo.
    std::mt19937 random(20261212);
    auto n = [&random](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    QStringList texts;
    texts.reserve(kOperands);
    for (int i = 0; i < kOperands; ++i) {
        // Fourteen equally likely cases; the default, 13, gives an area that does not exist.
        switch (n(14)) {
        case 0:
            texts << QStringLiteral("M%1").arg(n(3072));
            break;
        case 1:
            // Lower case, zero-padded to four digits: 7 gives m0007.
            texts << QStringLiteral("m%1").arg(n(999), 4, 10, QLatin1Char('0'));
            break;
        case 2:
            texts << QStringLiteral("D%1").arg(n(3000));
            break;
        case 3:
            // Octal digits: 10 gives X12.
            texts << QStringLiteral("X%1").arg(n(128), 0, 8);
            break;
        case 4:
            texts << QStringLiteral("SM%1").arg(n(1000));
            break;
        case 5:
            // Signed range -32768 to 32767.
            texts << QStringLiteral("K%1").arg(n(65536) - 32768);
            break;
        case 6:
            // Lower-case hex: 255 gives Hff.
            texts << QStringLiteral("H%1").arg(n(65536), 0, 16);
            break;
        case 7:
            // 12345 gives F123.45.
            texts << QStringLiteral("F%1").arg(n(100000) / 100.0);
            break;
        case 8:
            // Grouped form K1M to K4M in front of the address.
            texts << QStringLiteral("K%1M%2").arg(n(4) + 1).arg(n(3000));
            break;
        case 9:
            texts << QStringLiteral("D%1V%2").arg(n(3000)).arg(n(8));
            break;
        case 10:
            // Grouped, octal and indexed at once: 9 and 2 give K4Y11Z2.
            texts << QStringLiteral("K4Y%1Z%2").arg(n(100), 0, 8).arg(n(8));
            break;
        case 11:
            texts << QStringLiteral("T%1").arg(n(256));
            break;
        case 12:
            // A bare number with no prefix.
            texts << QString::number(n(1000));
            break;
        default:
            texts << QStringLiteral("Q%1").arg(n(10)); // no such area
            break;
        }
    }
    return texts;
}

void ClassifyAndNormalise(benchmark::State& state) {
    // The catalog is read from the source tree for the scope of this function.
    ProgramFolder::ScopedOverride folder(TestPaths::Source(u"/catalog"));
    CDeviceTypeCollection devices;
    CConfigCollection catalogs;
    const CDeviceType* model = devices.LoadDeviceTypes() ? devices.FindDeviceType(3120) : nullptr;
    // Without the model's system config there is no table to classify against.
    if (!model || !catalogs.LoadSystemConfig(*model)) {
        state.SkipWithError("the shipped model QX3-16MR does not load");
        return;
    }
    const CAddrTypeTable& table = catalogs.AddrTypeTable;
    const QStringList texts = MixedOperands();
    int64_t classified = 0;
    for (auto _ : state) {
        for (const QString& text : texts) {
            ClassifiedOperand operand;
            // Rejected texts are skipped and not counted.
            if (!table.ClassifyOperand(text, operand))
                continue;
            ++classified;
            if (operand.Kind == OperandKind::PlainAddress || operand.Kind == OperandKind::IndexedAddress)
                benchmark::DoNotOptimize(table.FindAddrType(operand.MainPart));
            benchmark::DoNotOptimize(operand);
        }
    }
    // Items per second counts every text, accepted or not.
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.counters["classified"] = static_cast<double>(classified) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(ClassifyAndNormalise)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
