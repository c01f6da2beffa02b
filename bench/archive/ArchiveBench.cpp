// Writes and reads an archive of mixed records in memory: strings of 4 to 40 characters, 32-bit fields and
// small objects in lists, at 1 and 10 million records, so throughput and linearity can be compared.
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/ObjectList.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A small object held in a record's list.
class CBenchItem : public CObject {
    DECLARE_SERIAL_CLASS(CBenchItem)
    void Serialize(CArchive& ar) override {
        // Loading reads kind then value in the order storing wrote them; a change to one branch
        // must be matched in the other.
        if (ar.IsStoring())
            ar << kind << value;
        else
            ar >> kind >> value;
    }

    qint16 kind = 0;
    qint32 value = 0;
};

// One record: a name, two 32-bit fields and a list of zero to three items.
class CBenchRecord : public CObject {
    DECLARE_SERIAL_CLASS(CBenchRecord)
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << name << address << flags;
        else
            ar >> name >> address >> flags;
        // The item list follows the scalar fields in both directions, so each record is laid out
        // as name, address, flags, then items.
        items.Serialize(ar);
    }

    QString name;
    qint32 address = 0;
    quint32 flags = 0;
    CObjectList<CBenchItem> items;
};

IMPLEMENT_SERIAL_CLASS(CBenchItem, CObject, 0)
IMPLEMENT_SERIAL_CLASS(CBenchRecord, CObject, 0)

CObjectList<CBenchRecord> MakeRecords(qsizetype count) {
    // Fixed seed: every run and both benchmarks build identical records, so the stored size is the
    // same each time.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> length(4, 40);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> itemCount(0, 3);
    CObjectList<CBenchRecord> records;
    for (qsizetype i = 0; i < count; ++i) {
        auto record = std::make_unique<CBenchRecord>();
        const int size = length(random);
        record->name.reserve(size);
        for (int c = 0; c < size; ++c)
            record->name.append(QChar(char16_t(u'A' + letter(random))));
        record->address = qint32(i);
        record->flags = quint32(random());
        // Kinds count down from the drawn count, so a record with three items gets kinds 3, 2 and
        // 1.
        for (int n = itemCount(random); n > 0; --n) {
            auto item = std::make_unique<CBenchItem>();
            item->kind = qint16(n);
            item->value = qint32(random());
            record->items.AddTail(std::move(item));
        }
        records.AddTail(std::move(record));
    }
    return records;
}

// Serializes the whole list into an in-memory file and returns the file's bytes once the archive
// is closed.
QByteArray Store(CObjectList<CBenchRecord>& records) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    records.Serialize(ar);
    ar.Close();
    return file.data();
}

void Report(benchmark::State& state, qsizetype bytes) {
    const auto records = state.range(0);
    state.SetBytesProcessed(int64_t(bytes) * state.iterations());
    state.SetItemsProcessed(records * state.iterations());
    // Inverted rate, the elapsed time over the records handled: 1,000,000 records times 5
    // iterations in 2 s gives 4e-7 s per record.
    state.counters["ns_per_record"] = benchmark::Counter(double(records) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = double(bytes);
}

void BM_ArchiveWrite(benchmark::State& state) {
    // Records are made once before the loop; only storing is timed.
    CObjectList<CBenchRecord> records = MakeRecords(state.range(0));
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray stored = Store(records);
        // Each pass stores the same records, so the last size stands for all of them.
        bytes = stored.size();
        benchmark::DoNotOptimize(stored.constData());
    }
    Report(state, bytes);
}

void BM_ArchiveRead(benchmark::State& state) {
    QByteArray stored;
    {
        CObjectList<CBenchRecord> records = MakeRecords(state.range(0));
        stored = Store(records);
    }
    for (auto _ : state) {
        CObjectList<CBenchRecord> read;
        {
            CMemFile file(stored);
            CArchive ar(file, CArchive::load);
            read.Serialize(ar);
        }
        if (read.GetCount() != state.range(0))
            state.SkipWithError("wrong record count");
        // Freeing the read records is kept out of the timing; the emptied list is destroyed at the
        // end of the iteration.
        state.PauseTiming();
        read.RemoveAll();
        state.ResumeTiming();
    }
    Report(state, stored.size());
}

} // namespace

BENCHMARK(BM_ArchiveWrite)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveRead)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
