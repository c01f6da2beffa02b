// Reads a symbol CSV file of 1 MiB and of 32 MiB as the symbol import does: the reader takes the file, then every
// line is cut into its address, symbol and comment, one row at a time. Reports the peak memory the read adds per
// byte of file and the time per byte; both should stay the same from one size to the other.
#include "bench/common/ProcessMemory.h"
#include "project/CCsvReader.h"
#include "project/SymbolCsvFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Lines such as "D1234,Motor_speed_1234,Set point of motor 1234" until the file has `bytes` bytes.
QString WriteSymbolFile(const QTemporaryDir& folder, qint64 bytes) {
    const QString path = folder.filePath(QStringLiteral("symbols.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray text;
    text.reserve(bytes + 128);
    for (int i = 0; text.size() < bytes; ++i)
        text += "D" + QByteArray::number(i % 8000) + ",Motor_speed_" + QByteArray::number(i) + ",Set point of motor " +
                QByteArray::number(i) + "\r\n";
    text.truncate(bytes);
    file.write(text);
    return path;
}

qint64 ReadRows(const QString& path) {
    CCsvReader reader;
    if (!reader.ReadCsvFile(path))
        return -1;
    qint64 characters = 0;
    SymbolCsvFile::ForEachRow(reader, [&characters](const SymbolCsvFile::Row& row) {
        characters += row.addr.size() + row.symbol.size() + row.comment.size();
    });
    return characters;
}

void BM_ReadSymbolCsv(benchmark::State& state) {
    const qint64 bytes = state.range(0) << 20;
    const QTemporaryDir folder;
    const QString path = WriteSymbolFile(folder, bytes);
    if (path.isEmpty()) {
        state.SkipWithError("the file cannot be written");
        return;
    }
    ResetPeak();
    const long before = StatusKb("VmRSS");
    if (ReadRows(path) < 0) {
        state.SkipWithError("the file is not read");
        return;
    }
    state.counters["peak_bytes/file_byte"] = double(StatusKb("VmHWM") - before) * 1024.0 / double(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRows(path));
    state.counters["ns/file_byte"] =
        benchmark::Counter(double(bytes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ReadSymbolCsv)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
