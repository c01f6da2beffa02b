// IL emission of typical ladder rungs of six statements on the shipped model QX3-16MR, as a build runs it:
// - BM_EmitIL: the IL lines of every network, for 2,000 and 20,000 rungs, so growth per statement can be compared;
// - BM_LadderToC: ladder -> IL -> C of 20,000 rungs in one unit into a C file, with the peak resident memory it
//   adds above the loaded project.
#include "bench/common/ProcessMemory.h"
#include "bench/common/TypicalRung.h"
#include "codegen/GeneratorState.h"
#include "codegen/PouWriter.h"
#include "ladder/CLogicProg.h"
#include "ladder/CModelCollection.h"
#include "ladder/CompileErrorList.h"
#include "ladder/IlEmission.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/ShippedModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// A project document on QX3-16MR with its node models, installed for the program's lifetime, and main programs of
// n rungs made once per size.
class Project {
public:
    Project() {
        m_loaded = LoadShippedModel(m_document.GetConfigCollection(), "QX3-16MR");
        m_models.BuildNodeModels(m_document.GetConfigCollection().LadderNodeTypeTable);
    }

    bool Loaded() const { return m_loaded; }
    const CConfigCollection& Catalogs() { return m_document.GetConfigCollection(); }
    const CModelCollection& Models() const { return m_models; }

    // A main program of n rungs as a project read from its file holds it.
    CLogicProg& Unit(int rungs) {
        std::unique_ptr<CLogicProg>& unit = m_units[rungs];
        if (!unit)
            unit = Loaded(*Built(rungs));
        return *unit;
    }

private:
    static std::unique_ptr<CLogicProg> Built(int rungs) {
        auto unit = std::make_unique<CLogicProg>();
        unit->SetType(CLogicProg::MainProgram);
        for (int i = 0; i < rungs; ++i)
            RungBuilder::Fill(unit->AddNetwork()->GetDiagram(), TypicalRungText(i));
        return unit;
    }

    static std::unique_ptr<CLogicProg> Loaded(CLogicProg& built) {
        CMemFile stored;
        CArchive out(stored, CArchive::store);
        built.Serialize(out, CProjectManager::kFormatVersion);
        out.Close();
        CMemFile file(stored.data());
        CArchive in(file, CArchive::load);
        auto unit = std::make_unique<CLogicProg>();
        unit->Serialize(in, CProjectManager::kFormatVersion);
        return unit;
    }

    CProjectManager m_document;
    ProjectManagerScope m_scope{&m_document};
    bool m_loaded = false;
    CModelCollection m_models;
    std::map<int, std::unique_ptr<CLogicProg>> m_units;
};

Project& TheProject() {
    static Project project;
    return project;
}

void BM_EmitIL(benchmark::State& benchState) {
    Project& project = TheProject();
    if (!project.Loaded()) {
        benchState.SkipWithError("the shipped catalog does not load");
        return;
    }
    CLogicProg& unit = project.Unit(int(benchState.range(0)));
    CompileErrorList errors;
    IlEmission emission(project.Catalogs(), project.Models(), CurrentOperandContext(), errors);
    qsizetype statements = 0;
    for (auto _ : benchState) {
        statements = 0;
        QStringList lines;
        for (CNetwork* network : unit.GetNetworks()) {
            if (!emission.EmitNetwork(unit, *network, lines)) {
                benchState.SkipWithError("a rung does not emit");
                return;
            }
            statements += lines.size();
            lines.clear();
        }
    }
    benchState.SetItemsProcessed(int64_t(benchState.iterations()) * statements);
    benchState.counters["ns/statement"] = benchmark::Counter(
        double(statements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LadderToC(benchmark::State& benchState) {
    Project& project = TheProject();
    if (!project.Loaded()) {
        benchState.SkipWithError("the shipped catalog does not load");
        return;
    }
    CLogicProg& unit = project.Unit(int(benchState.range(0)));
    QTemporaryDir folder;
    ResetPeak();
    const long loadedKb = StatusKb("VmRSS");
    for (auto _ : benchState) {
        CompileErrorList errors;
        IlEmission emission(project.Catalogs(), project.Models(), CurrentOperandContext(), errors);
        GeneratorState generator(project.Catalogs());
        QFile file(folder.filePath(QStringLiteral("main.c")));
        if (!file.open(QIODevice::WriteOnly) || !GeneratePouCode(emission, generator, unit, file)) {
            benchState.SkipWithError("the unit does not turn into C");
            return;
        }
    }
    benchState.counters["added_peak_MB"] = double(StatusKb("VmHWM") - loadedKb) / 1024.0;
    benchState.counters["project_MB"] = double(loadedKb) / 1024.0;
}

} // namespace

BENCHMARK(BM_EmitIL)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LadderToC)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
