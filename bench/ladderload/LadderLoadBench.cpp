// Large programs through the project file on the shipped model QX3-16MR. A project of n typical rungs (six
// statements each: series, parallels, boxes; units of 1,000 networks) is made through the model's own API and
// saved once per size, for 2,000 and 20,000 rungs, so that the figures per rung can be compared:
// - BM_Open: reading the file into the closed project, with the resident memory and the heap it adds per rung
//   above what opening the new, nearly empty project adds, and the time of closing it again (untimed in the
//   open);
// - BM_Save: writing the open project to a file;
// - BM_EmitToC: IL emission and C generation of every unit into a C file, with the peak resident memory it adds.
// Open and save run twice: one pass after the other ("cached": the model of 2,000 rungs stays in the processor
// caches from one pass to the next, the one of 20,000 does not), and with the caches emptied before every pass
// ("from_memory"), which compares the work per rung alone.
#include "bench/common/BenchProject.h"
#include "bench/common/CacheEviction.h"
#include "bench/common/ProcessMemory.h"
#include "bench/common/TypicalRung.h"
#include "codegen/CodeProjectExtension.h"
#include "codegen/GeneratorState.h"
#include "codegen/PouWriter.h"
#include "ladder/CLogicProg.h"
#include "ladder/CompileErrorList.h"
#include "ladder/IlEmission.h"
#include "platform/ProgramFolder.h"
#include "project/OperandContext.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/HeapMemory.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include "tests/support/TestPaths.h"

namespace {

constexpr int kNetworksPerUnit = 1000;

// Resident memory once the allocator has given back what it holds free.
long TrimmedRssKb() {
    GiveBackFreeHeapMemory();
    return StatusKb("VmRSS");
}

double HeapKb() {
    return double(HeapCommittedBytes()) / 1024.0;
}

// The bench's project document and the saved project of each size.
class LoadProject {
public:
    LoadProject() {
        m_document.CloseProject();
        m_empty = Saved(0);
        const Added base = Open(m_empty);
        m_baseRssKb = base.rssKb;
        m_baseHeapKb = base.heapKb;
    }

    CProjectManager& Document() { return m_document; }
    CLogicProgCollection& Units() { return Extension().GetProgramUnits(); }
    CodeProjectExtension& Extension() { return static_cast<CodeProjectExtension&>(*m_document.GetExtension()); }
    QString Folder() const { return m_folder.path(); }

    // The file of the project of n rungs, saved on first use.
    const QString& File(int rungs) {
        QString& path = m_files[rungs];
        if (path.isEmpty())
            path = Saved(rungs);
        return path;
    }

    struct Added {
        bool read = false;
        double rssKb = 0;
        double heapKb = 0;
    };
    // Closes the open project and reads the file, answering what the read added.
    Added Open(const QString& path) {
        m_document.CloseProject();
        const long rssBefore = TrimmedRssKb();
        const double heapBefore = HeapKb();
        Added added;
        added.read = m_document.ReadProjectFile(path);
        added.rssKb = double(TrimmedRssKb() - rssBefore);
        added.heapKb = HeapKb() - heapBefore;
        return added;
    }
    // Per rung above the new project's own.
    double RssPerRung(const Added& added, int rungs) const { return (added.rssKb - m_baseRssKb) / rungs; }
    double HeapPerRung(const Added& added, int rungs) const { return (added.heapKb - m_baseHeapKb) / rungs; }

private:
    // Looked up each time: reading a project loads the device types again.
    CDeviceType* FindModel(const QString& name) {
        CDeviceTypeCollection& types = m_document.GetDeviceTypes();
        types.LoadDeviceTypes();
        for (int i = 0; i < types.GetCount(); ++i) {
            if (types.GetAt(i)->Name == name)
                return types.GetAt(i);
        }
        std::abort(); // the shipped catalog lacks the model
    }

    // A new project whose units hold n typical rungs: the main program, then subroutines P0, P1, ...
    QString Saved(int rungs) {
        m_document.CloseProject();
        m_document.SetCurrentModel(FindModel(QStringLiteral("QX3-16MR")));
        m_document.GetExtension()->CreateNewProjectContent();
        if (rungs > 0)
            Units().GetUnits().RemoveAll();
        for (int first = 0; first < rungs; first += kNetworksPerUnit) {
            auto unit = std::make_unique<CLogicProg>();
            const QString label =
                first == 0 ? QStringLiteral("MAIN") : QStringLiteral("P%1").arg(first / kNetworksPerUnit - 1);
            unit->SetAddressLabel(label);
            unit->SetName(label);
            unit->SetType(first == 0 ? CLogicProg::MainProgram : CLogicProg::Subroutine);
            for (int i = first; i < rungs && i < first + kNetworksPerUnit; ++i)
                RungBuilder::Fill(unit->AddNetwork()->GetDiagram(), TypicalRungText(i));
            Units().GetUnits().AddTail(std::move(unit));
        }
        const QString path = m_folder.filePath(QStringLiteral("rungs%1.szp").arg(rungs));
        if (!m_document.WriteProjectFile(path))
            std::abort(); // the generated project does not save
        m_document.CloseProject();
        return path;
    }

    const ProgramFolder::ScopedOverride m_programFolder{TestPaths::Source(u"/catalog")};
    BenchProject m_bench;
    CProjectManager& m_document = m_bench.Document();
    QTemporaryDir m_folder;
    QString m_empty;
    std::map<int, QString> m_files;
    double m_baseRssKb = 0;
    double m_baseHeapKb = 0;
};

LoadProject* project = nullptr;

void PerRungCounter(benchmark::State& state, const char* name) {
    state.counters[name] = benchmark::Counter(double(state.range(0)) * 1e-6,
                                              benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void BM_Open(benchmark::State& state, bool emptyCaches) {
    const int rungs = int(state.range(0));
    const QString& path = project->File(rungs);
    LoadProject::Added added;
    long faults = 0;
    std::chrono::steady_clock::duration closing{};
    bool opened = false;
    for (auto _ : state) {
        state.PauseTiming();
        const auto closeStart = std::chrono::steady_clock::now();
        project->Document().CloseProject();
        if (opened)
            closing += std::chrono::steady_clock::now() - closeStart;
        if (emptyCaches)
            EvictCaches();
        state.ResumeTiming();
        const long faultsBefore = MinorFaults();
        if (!project->Document().ReadProjectFile(path)) {
            state.SkipWithError("the project does not open");
            return;
        }
        opened = true;
        faults += MinorFaults() - faultsBefore;
    }
    state.counters["page_faults/rung"] = double(faults) / double(state.iterations()) / rungs;
    if (state.iterations() > 1) {
        state.counters["close_us/rung"] =
            std::chrono::duration<double, std::micro>(closing).count() / double(state.iterations() - 1) / rungs;
    }
    added = project->Open(path);
    state.counters["rss_KB/rung"] = project->RssPerRung(added, rungs);
    state.counters["heap_KB/rung"] = project->HeapPerRung(added, rungs);
    state.counters["rss_added_MB"] = added.rssKb / 1024.0;
    PerRungCounter(state, "us_per_rung");
}

// The project of the benchmark's size, opened; false after telling the benchmark when it does not open.
bool Opened(benchmark::State& state) {
    if (project->Open(project->File(int(state.range(0)))).read)
        return true;
    state.SkipWithError("the project does not open");
    return false;
}

void BM_Save(benchmark::State& state, bool emptyCaches) {
    if (!Opened(state))
        return;
    const QString path = project->Folder() + QStringLiteral("/saved.szp");
    long faults = 0;
    for (auto _ : state) {
        if (emptyCaches)
            EvictCachesUntimed(state);
        const long faultsBefore = MinorFaults();
        if (!project->Document().WriteProjectFile(path)) {
            state.SkipWithError("the project does not save");
            return;
        }
        faults += MinorFaults() - faultsBefore;
    }
    state.counters["page_faults/rung"] = double(faults) / double(state.iterations()) / int(state.range(0));
    PerRungCounter(state, "us_per_rung");
}

void BM_EmitToC(benchmark::State& state) {
    if (!Opened(state))
        return;
    CProjectManager& document = project->Document();
    CodeProjectExtension& code = project->Extension();
    ResetPeak();
    const long openKb = StatusKb("VmRSS");
    for (auto _ : state) {
        CompileErrorList errors;
        IlEmission emission(document.GetConfigCollection(), code.GetModelCollection(), OperandContextOf(document),
                            errors);
        GeneratorState generator(document.GetConfigCollection());
        QFile file(project->Folder() + QStringLiteral("/program.c"));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the C file does not open");
            return;
        }
        for (CLogicProg* unit : project->Units().GetUnits()) {
            if (!GeneratePouCode(emission, generator, *unit, file)) {
                state.SkipWithError("a unit does not turn into C");
                return;
            }
        }
    }
    state.counters["peak_KB/rung"] = double(StatusKb("VmHWM") - openKb) / double(state.range(0));
    PerRungCounter(state, "us_per_rung");
}

// Passes back to back run for two seconds, so that the first pass, which also grows the heap (a page fault on
// each new page), weighs little in the mean.
BENCHMARK_CAPTURE(BM_Open, cached, false)->Arg(2'000)->Arg(20'000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, from_memory, true)->Arg(2'000)->Arg(20'000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, cached, false)->Arg(2'000)->Arg(20'000)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, from_memory, true)->Arg(2'000)->Arg(20'000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmitToC)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    LoadProject load;
    project = &load;
    return RunBenchmarks(argc, argv);
}
