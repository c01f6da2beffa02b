// The whole package build of a saved project through CProjectManager::StartCompile, with the program folder's
// real cross compilers and archiver, for a main program of 10 and of 20,000 rungs of six IL statements.
// 20,000 rungs make about 2.4 MB of code, more than the QX3-16MR's 384 KB of flash, so the large project is
// built for the QL5-40MT (linux_gcc, a shared object with no such limit).
// Reports the wall time, the time the tools ran (compiler, objcopy, archiver) and the rest, which is ours. The rest
// includes the build's copy of the project, whose own time BM_BuildCopy gives.
// What the user waits for at 200, 2,000 and 20,000 typical rungs of the QL5-40MT: the save, the read of the project
// file (open without its first paint), the build command until the GUI thread is free again (saved and modified
// project) and the GUI thread's longest stall while a package build runs.
#include "bench/common/BenchMain.h"
#include "bench/common/TypicalRung.h"
#include "codegen/BuildCopy.h"
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "platform/ProgramFolder.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "project/base/OutputLines.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/project/ProjectFakes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include "tests/support/TestPaths.h"

namespace {

constexpr int kQx3_16mr = 3120; // arm_gcc
constexpr int kQl5_40mt = 3360; // linux_gcc

// A saved project of the given model whose main program holds n rungs, opened from its file as the user opens it.
class Project {
public:
    Project(int modelId, int rungs) {
        m_document.SetShell(&m_shell);
        m_document.SetExtension(std::make_unique<CodeProjectExtension>(m_document));
        m_shell.chosenId = modelId;
        if (!m_document.NewProject())
            return;
        CLogicProg* main = Code().GetProgramUnits().GetUnits().GetHead();
        while (main->GetNetworkCount() > 0)
            main->TakeNetworkAt(0);
        for (int i = 0; i < rungs; ++i)
            RungBuilder::Fill(main->AddNetwork()->GetDiagram(), TypicalRungText(i));
        m_document.SetName(QStringLiteral("Bench.szp"));
        const QString path = m_folder.filePath(QStringLiteral("Bench.szp"));
        if (!m_document.WriteProjectFile(path))
            return;
        m_document.CloseProject();
        m_loaded = m_document.ReadProjectFile(path);
        m_document.SetPath(path);
    }

    bool Loaded() const { return m_loaded; }
    CProjectManager& Document() { return m_document; }
    QString FilePath(const QString& name) const { return m_folder.filePath(name); }
    CodeProjectExtension& Code() { return static_cast<CodeProjectExtension&>(*m_document.GetExtension()); }

private:
    const ProgramFolder::ScopedOverride m_programFolder{TestPaths::BuiltProgram()};
    QTemporaryDir m_folder;
    FakeProjectShell m_shell;
    CProjectManager m_document;
    const ProjectManagerScope m_scope{&m_document};
    bool m_loaded = false;
};

// The build output lines printed when a build fails: the tools' last words say why.
constexpr qsizetype kShownFailureLines = 20;

void BM_PackageBuild(benchmark::State& benchState) {
    Project project(int(benchState.range(1)), int(benchState.range(0)));
    if (!project.Loaded()) {
        benchState.SkipWithError("the project cannot be made");
        return;
    }
    QStringList output;
    const ScopedOutputLineSink sink([&output](const QString& line) { output << line; });
    using Clock = std::chrono::steady_clock;
    Clock::duration wall{};
    const std::chrono::nanoseconds toolsBefore = project.Code().GetBuild().ToolTime();
    for (auto _ : benchState) {
        const Clock::time_point start = Clock::now();
        project.Document().StartCompile(CBuildOption::Package);
        project.Code().GetBuild().Wait();
        wall += Clock::now() - start;
        if (!project.Document().IsBuildSucceeded()) {
            DeliverQueuedOutputLines();
            for (const QString& line : output.mid(std::max<qsizetype>(0, output.size() - kShownFailureLines)))
                std::fprintf(stderr, "%s\n", qPrintable(line));
            benchState.SkipWithError("the build failed");
            return;
        }
    }
    const double iterations = double(benchState.iterations());
    const double wallMs = std::chrono::duration<double, std::milli>(wall).count() / iterations;
    const double toolsMs =
        std::chrono::duration<double, std::milli>(project.Code().GetBuild().ToolTime() - toolsBefore).count() /
        iterations;
    benchState.counters["wall_ms"] = wallMs;
    benchState.counters["tools_ms"] = toolsMs;
    benchState.counters["ours_ms"] = wallMs - toolsMs;
    benchState.counters["ours_pct"] = 100.0 * (wallMs - toolsMs) / wallMs;
}

// The copy a build makes of the project: the snapshot taken on the GUI thread as it starts (the time), then read
// into a document of its own ("read_ms") and freed ("free_ms") on the compile thread.
void BM_BuildCopy(benchmark::State& benchState) {
    Project project(kQl5_40mt, int(benchState.range(0)));
    if (!project.Loaded()) {
        benchState.SkipWithError("the project cannot be made");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration reading{};
    Clock::duration freeing{};
    for (auto _ : benchState) {
        const std::optional<ProjectSnapshot> snapshot = project.Document().TakeSnapshot();
        benchState.PauseTiming();
        const Clock::time_point start = Clock::now();
        auto copy = std::make_unique<BuildCopy>();
        if (!snapshot || !copy->Read(*snapshot)) {
            benchState.SkipWithError("the copy cannot be made");
            return;
        }
        const Clock::time_point read = Clock::now();
        copy.reset();
        reading += read - start;
        freeing += Clock::now() - read;
        benchState.ResumeTiming();
    }
    const double iterations = double(benchState.iterations());
    benchState.counters["read_ms"] = std::chrono::duration<double, std::milli>(reading).count() / iterations;
    benchState.counters["free_ms"] = std::chrono::duration<double, std::milli>(freeing).count() / iterations;
}

// Writing the open project to its file, as the save command does.
void BM_Save(benchmark::State& benchState) {
    Project project(kQl5_40mt, int(benchState.range(0)));
    if (!project.Loaded()) {
        benchState.SkipWithError("the project cannot be made");
        return;
    }
    const QString path = project.Document().GetPath();
    for (auto _ : benchState) {
        if (!project.Document().WriteProjectFile(path)) {
            benchState.SkipWithError("the project does not save");
            return;
        }
    }
    benchState.counters["file_MB"] = double(QFileInfo(path).size()) / (1 << 20);
}

// Reading the project file into the closed project, as the open command does before its first paint.
void BM_OpenRead(benchmark::State& benchState) {
    Project project(kQl5_40mt, int(benchState.range(0)));
    if (!project.Loaded()) {
        benchState.SkipWithError("the project cannot be made");
        return;
    }
    CProjectManager& document = project.Document();
    const QString path = document.GetPath();
    for (auto _ : benchState) {
        benchState.PauseTiming();
        document.CloseProject();
        benchState.ResumeTiming();
        if (!document.ReadProjectFile(path)) {
            benchState.SkipWithError("the project does not open");
            return;
        }
    }
}

// The build command until the GUI thread is free again, for a saved project (range 1 = 0) and a modified one (1);
// the listing build that follows is waited for untimed.
void BM_BuildStart(benchmark::State& benchState) {
    Project project(kQl5_40mt, int(benchState.range(0)));
    if (!project.Loaded()) {
        benchState.SkipWithError("the project cannot be made");
        return;
    }
    const bool modified = benchState.range(1) != 0;
    for (auto _ : benchState) {
        benchState.PauseTiming();
        project.Document().SetModified(modified);
        benchState.ResumeTiming();
        if (!project.Document().StartCompile(CBuildOption::IlListing)) {
            benchState.SkipWithError("the build does not start");
            return;
        }
        benchState.PauseTiming();
        project.Code().GetBuild().Wait();
        benchState.ResumeTiming();
    }
}

// The GUI thread's CPU time so far.
double GuiThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest time the GUI thread's event loop does not come round while a package build runs (its start not
// counted): a 1 ms timer's largest gap beyond its interval ("longest_stall_ms"), and the most CPU time the GUI
// thread spent within one gap ("longest_busy_ms"), which a loaded machine does not stretch.
void BM_BuildStall(benchmark::State& benchState) {
    Project project(kQl5_40mt, int(benchState.range(0)));
    if (!project.Loaded()) {
        benchState.SkipWithError("the project cannot be made");
        return;
    }
    constexpr int kTickMs = 1;
    double longestMs = 0;
    double longestBusyMs = 0;
    for (auto _ : benchState) {
        if (!project.Document().StartCompile(CBuildOption::Package)) {
            benchState.SkipWithError("the build does not start");
            return;
        }
        QEventLoop loop;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(kTickMs);
        QElapsedTimer sinceLast;
        sinceLast.start();
        double cpuAtLast = GuiThreadCpuMs();
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestMs = std::max(longestMs, double(sinceLast.nsecsElapsed()) / 1e6 - kTickMs);
            sinceLast.restart();
            const double cpu = GuiThreadCpuMs();
            longestBusyMs = std::max(longestBusyMs, cpu - cpuAtLast);
            cpuAtLast = cpu;
            if (!project.Document().IsBuildRunning())
                loop.quit();
        });
        ticks.start();
        loop.exec();
        project.Code().GetBuild().Wait();
        if (!project.Document().IsBuildSucceeded()) {
            benchState.SkipWithError("the build failed");
            return;
        }
    }
    benchState.counters["longest_stall_ms"] = longestMs;
    benchState.counters["longest_busy_ms"] = longestBusyMs;
}

} // namespace

BENCHMARK(BM_Save)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenRead)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Arguments: rungs, modified.
BENCHMARK(BM_BuildStart)->ArgsProduct({{200, 2000, 20000}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildStall)->Arg(200)->Arg(2000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_BuildCopy)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Arguments: rungs, model id.
BENCHMARK(BM_PackageBuild)
    ->Args({10, kQx3_16mr})
    ->Args({10, kQl5_40mt})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK(BM_PackageBuild)->Args({20000, kQl5_40mt})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The sends of the compile thread reach the GUI thread, as in the program.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return RunBenchmarks(argc, argv);
}
