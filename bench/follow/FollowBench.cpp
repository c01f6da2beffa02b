// What a rename, a relabel and a row delete cost in a project of 20,000 networks whose units hold 500 undo steps
// between them: each change rewrites the operands that follow it, in every network and in every step's snapshot.
// The project: a main program and nine subroutines of typical rungs, every tenth network reading a symbol by name and
// calling a subroutine by name (display mode 0, as a user who shows symbols has them). The changes go through what
// the windows call: a symbol typed over in the table's cell (rename), the unit dialog's address list with OK
// (relabel), the table's row delete. Reports the median of each, in milliseconds, and the machine's load.
#include "bench/common/BenchProject.h"
#include "bench/common/TypicalRung.h"
#include "bench/common/WidgetBenchMain.h"
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/NetworkEditStep.h"
#include "ladder/dialogs/CLogicProgDlg.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/SymbolTableModel.h"
#include "tests/fuzz/PromptRecord.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/TestPaths.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int kNetworks = 20000;
constexpr int kSubroutines = 9;
constexpr int kNetworksPerSubroutine = 100;
constexpr int kUndoSteps = 500;
constexpr int kSamples = 21;
constexpr int kChangeOperand = 466;

QString LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2) : QString();
}

class FollowProject {
public:
    FollowProject() {
        const ProgramFolder::ScopedOverride built(TestPaths::BuiltProgram());
        if (!m_resources.Load(QStringLiteral("Pelmira")))
            std::abort();
        PromptPort::SetStringLoader([this](int id) { return m_resources.LoadString(id); });
        CProjectManager& document = m_project.Document();
        document.GetSoftwareConfig().EditorOption().displayMode = 0;
        m_table = document.GetSymbolTables().AddUserSymbolTable();
        // In the first rows of the new table's empty ones.
        static const char* const kRows[][2] = {{"X0", "START"}, {"X1", "STOP"}, {"Y0", "LAMP"}, {"M0", "FLAG"}};
        int at = 0;
        for (const auto& row : kRows) {
            m_table->GetNodes().GetAt(at)->SetAddr(QLatin1String(row[0]));
            m_table->GetNodes().GetAt(at++)->SetSymbol(QLatin1String(row[1]));
        }
        CObjectList<CLogicProg>& units = Units();
        units.AddTail(MakeUnit(CLogicProg::MainProgram, u"MAIN"_s, u"主程序"_s,
                               kNetworks - kSubroutines * kNetworksPerSubroutine));
        for (int i = 0; i < kSubroutines; ++i)
            units.AddTail(MakeUnit(CLogicProg::Subroutine, QStringLiteral("P%1").arg(i), QStringLiteral("SUB%1").arg(i),
                                   kNetworksPerSubroutine));
        RecordSteps();
    }

    CObjectList<CLogicProg>& Units() {
        return static_cast<CodeProjectExtension*>(m_project.Document().GetExtension())->GetProgramUnits().GetUnits();
    }

    // A symbol renamed in its cell, back and forth.
    double Rename(int sample) {
        SymbolTableModel model(m_project.Document(), *m_table);
        const QString name = sample % 2 ? u"START"_s : u"GO"_s;
        const double ms = Timed([&] { model.CommitCell(0, SymbolTableModel::SymbolColumn, name); });
        Require(m_table->GetNodes().GetAt(0)->Symbol() == name, "the rename was refused");
        return ms;
    }

    // SUB3 given another label in its dialog, back and forth.
    double Relabel(int sample) {
        CLogicProg& unit = *Units().GetAt(4);
        const int label = sample % 2 ? 3 : 20;
        PromptRecord prompts;
        prompts.driveDialog = [label](QDialog& dialog) {
            auto* address = dialog.findChild<QComboBox*>(QStringLiteral("c1054"));
            address->setCurrentIndex(label);
            emit address->activated(label);
            dialog.findChild<QPushButton*>(QStringLiteral("c1"))->click();
            return dialog.result();
        };
        CLogicProgDlg dialog(m_resources, unit, Units(), m_project.Document().GetConfigCollection().IntProgTypeTable);
        const double ms = Timed([&] { dialog.DoModal(); });
        Require(unit.GetAddressLabel() == QStringLiteral("P%1").arg(label), "the relabel was refused");
        return ms;
    }

    // A named row deleted; put back, untimed, for the next sample.
    double DeleteRow(int sample) {
        SymbolTableModel model(m_project.Document(), *m_table);
        const int row = 1 + sample % 3;
        CSymbolNode* node = model.NodeAt(row);
        const CSymbolNode kept(node->Addr(), node->Symbol(), node->Comment());
        const qsizetype rows = m_table->GetCount();
        const double ms = Timed([&] { model.DeleteRows({row}); });
        Require(m_table->GetCount() == rows - 1, "the row was not deleted");
        model.InsertRowAt(std::make_unique<CSymbolNode>(kept.Addr(), kept.Symbol(), kept.Comment()), row);
        return ms;
    }

private:
    static void Require(bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "%s\n", what);
            std::abort();
        }
    }
    static double Timed(const std::function<void()>& change) {
        const auto start = std::chrono::steady_clock::now();
        change();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    std::unique_ptr<CLogicProg> MakeUnit(int type, const QString& label, const QString& name, int networks) {
        auto unit = std::make_unique<CLogicProg>();
        unit->SetType(type);
        unit->SetAddressLabel(label);
        unit->SetName(name);
        for (int i = 0; i < networks; ++i) {
            const QString rung =
                i % 10 == 0
                    ? QStringLiteral("LD(START) LDI(STOP) [OUT(LAMP) | CALL(SUB%1)]").arg((i / 10) % kSubroutines)
                    : TypicalRungText(i);
            RungBuilder::Fill(unit->AddNetwork()->GetDiagram(), rung);
        }
        return unit;
    }

    // Operands typed over in networks spread over every unit, each an undo step as the operand editor records it.
    void RecordSteps() {
        CObjectList<CLogicProg>& units = Units();
        for (int step = 0; step < kUndoSteps; ++step) {
            CLogicProg& unit = *units.GetAt(step % units.GetCount());
            CNetwork& network = *unit.GetNetworkAt((step * 37) % unit.GetNetworkCount());
            CTextBox* box = network.GetDiagram().GetNodes().GetHead()->GetOperands().IsEmpty()
                                ? nullptr
                                : network.GetDiagram().GetNodes().GetHead()->GetOperands().GetHead();
            for (CLadderNode* node : network.GetDiagram().GetNodes())
                if (!box && !node->GetOperands().IsEmpty())
                    box = node->GetOperands().GetHead();
            RecordNetworkStep(box, kChangeOperand);
            box->SetText(u"START"_s);
        }
    }

    BenchProject m_project;
    ResourceLibrary m_resources;
    CSymbolTable* m_table = nullptr;
};

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BM_Follow(benchmark::State& state) {
    FollowProject project;
    const QString loadBefore = LoadAverage();
    for (auto _ : state) {
        std::vector<double> rename, relabel, deleteRow;
        for (int sample = 0; sample < kSamples; ++sample) {
            rename.push_back(project.Rename(sample));
            relabel.push_back(project.Relabel(sample));
            deleteRow.push_back(project.DeleteRow(sample));
        }
        state.counters["rename_ms"] = Median(rename);
        state.counters["relabel_ms"] = Median(relabel);
        state.counters["row_delete_ms"] = Median(deleteRow);
    }
    qsizetype networks = 0;
    qsizetype steps = 0;
    for (CLogicProg* unit : project.Units()) {
        networks += unit->GetNetworkCount();
        steps += unit->GetCommandManager().GetUndoCount();
    }
    std::printf("medians of %d samples, %lld networks, %lld undo steps; load average before %s, after %s\n", kSamples,
                qlonglong(networks), qlonglong(steps), qPrintable(loadBefore), qPrintable(LoadAverage()));
}

BENCHMARK(BM_Follow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
