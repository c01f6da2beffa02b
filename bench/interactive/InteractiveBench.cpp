// The editor's response to each step a user takes, through the real main frame brought up as the end-to-end roads
// bring it up (offscreen, 1280 x 900, the ladder window maximised and scrolled to the middle), on QL5-40MT projects
// whose main program holds 200, 2,000 and 20,000 typical networks. Each step is timed from its input event (the
// click, the key, or the click on the menu entry) to a forced repaint: of the ladder view for the editing steps, of
// the main window for open, save and the build command. Editing steps alternate between the networks on screen and
// are undone again, so every sample meets the same program.
// The steps right after an open are taken in fresh processes of this program (AfterOpen.h), on the same projects.
// Reports each step's median per size as counters, and at the end the table of medians with the ratio of the
// largest size to the smallest. The longest stall and busy stretch of a build are those of StepTiming::WatchBuild.
#include "AfterOpen.h"
#include "StepTiming.h"
#include "bench/common/TypicalRung.h"
#include "bench/common/WidgetBenchMain.h"
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/LaidOutNetworks.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/dialogs/CLadderNodeDlg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "project/CProjectManager.h"
#include "shell/BuildCommands.h"
#include "shell/CMainFrame.h"
#include "shell/ProjectCommands.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/RoadApp.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace StepTiming;

const QString kModel = QStringLiteral("QL5-40MT");
constexpr QSize kFrameSize(1280, 900);
// Samples per step: editing steps, the steps that read or write the whole project, builds of each kind, and fresh
// processes for each kind of step after an open.
constexpr int kEditSamples = 60;
constexpr int kProjectSamples = 5;
constexpr int kBuildSamples = 3;
constexpr int kAfterOpenSamples = 5;

// "--after-open-only": the steps after an open alone, on a project made as for the whole run.
bool g_afterOpenOnly = false;

// The rows of the table, in order.
const char* const kSteps[] = {
    "click selects an element",
    "click on an operand (combo opens)",
    "click selects a network",
    "click on an empty slot",
    "Enter commits a typed element",
    "undo of the typed element",
    "redo of the typed element",
    "delete a network",
    "insert a network",
    "undo of the delete",
    "undo of the insert",
    "build command, project saved",
    "build command, project modified",
    "longest stall during the build",
    "longest stall during the build, worst build",
    "longest busy stretch of the window during the build",
    "longest busy stretch of the window during the build, worst build",
    "open",
    "save",
};

const char* UnitOf(const std::string& step) {
    for (const AfterOpen::Row& row : AfterOpen::Rows())
        if (step == row.name)
            return row.unit;
    return "ms";
}

// All rows: the steps in this process, then those after an open.
std::vector<std::string> AllRows() {
    std::vector<std::string> rows(std::begin(kSteps), std::end(kSteps));
    for (const AfterOpen::Row& row : AfterOpen::Rows())
        rows.emplace_back(row.name);
    return rows;
}

// Medians per size and step, for the table at the end.
std::map<int, std::map<std::string, double>> g_medians;

// One size's run: the project made and saved once, then every step sampled.
class Run {
public:
    Run(benchmark::State& state, int networks) : m_state(state), m_networks(networks), m_app(m_folder) {}

    void Measure() {
        if (!m_app.Started())
            return Fail("the program did not start");
        m_app.Frame().resize(kFrameSize);
        if (!MakeProject())
            return;
        SampleAfterOpen();
        if (g_afterOpenOnly)
            return Report();
        for (int i = 0; i < kProjectSamples; ++i) {
            if (i > 0)
                ProjectSteps::Close(m_app);
            if (!Open())
                return;
        }
        if (!ShowMiddle())
            return;
        for (int i = 0; i < kBuildSamples; ++i)
            Build("build command, project saved");
        for (int i = 0; i < kEditSamples; ++i) {
            if (!Clicks(i) || !TypedElement(i) || !NetworkEdits(i))
                return;
        }
        // Each build saves the project; the network edits before it (undone again) leave it modified.
        for (int i = 0; i < kBuildSamples; ++i) {
            if (i > 0 && !NetworkEdits(i))
                return;
            if (!Document().IsModified())
                return Fail("the edits left the project saved");
            Build("build command, project modified");
            if (Document().IsModified())
                return Fail("the build did not save the project");
        }
        for (const char* step :
             {"longest stall during the build", "longest busy stretch of the window during the build"}) {
            const std::vector<double>& builds = m_samples[step];
            if (!builds.empty())
                m_samples[std::string(step) + ", worst build"].push_back(std::ranges::max(builds));
        }
        for (int i = 0; i < kProjectSamples; ++i)
            Save();
        Report();
        m_app.Exit();
    }

private:
    void Report() {
        for (const std::string& step : AllRows()) {
            const auto found = m_samples.find(step);
            if (found == m_samples.end())
                continue;
            const double median = Median(found->second);
            g_medians[m_networks][step] = median;
            m_state.counters[step] = median;
        }
    }

    // Fresh processes on the saved project; what they found wrong is printed, the values still count.
    void SampleAfterOpen() {
        QStringList errors;
        const auto values =
            AfterOpen::Sample(QCoreApplication::applicationFilePath(), m_path, m_networks, kAfterOpenSamples, errors);
        for (const auto& [row, samples] : values)
            m_samples[row].insert(m_samples[row].end(), samples.begin(), samples.end());
        for (const QString& error : errors)
            std::fprintf(stderr, "%s\n", qPrintable(error));
    }

    void Fail(const char* why) { m_state.SkipWithError(why); }
    void Record(const char* step, Clock::time_point start) { m_samples[step].push_back(Ms(Clock::now() - start)); }

    CodeProjectExtension& Code() const { return *m_app.Frame().GetCodeExtension(); }
    CLogicProg* Main() const { return Code().GetProgramUnits().GetUnits().GetHead(); }
    CLogicProgView* View() const { return qobject_cast<CLogicProgView*>(m_app.ActiveDocument()); }
    CProjectManager& Document() const { return m_app.Frame().GetDocument(); }

    // A new project whose main program holds the typical networks, saved and closed.
    bool MakeProject() {
        ProjectSteps::NewProject(m_app, m_prompts, kModel);
        m_app.Frame().CloseAllDocuments();
        CLogicProg* unit = Main();
        if (!unit)
            return Fail("no main program"), false;
        const qsizetype empty = unit->GetNetworkCount();
        for (int i = 0; i < m_networks; ++i)
            RungBuilder::Fill(unit->AddNetwork()->GetDiagram(), TypicalRungText(i));
        for (qsizetype i = 0; i < empty; ++i)
            unit->TakeNetworkAt(0);
        Document().SetModified();
        m_path = m_folder.WorkPath(QStringLiteral("interactive%1.szp").arg(m_networks));
        ProjectSteps::SaveAs(m_app, m_prompts, m_path);
        ProjectSteps::Close(m_app);
        return true;
    }

    // Open from the menu until the main window with the main program's window is painted.
    bool Open() {
        m_prompts.AnswerFileDialog(m_path);
        if (!m_app.ClickMenuCommand(ProjectCommands::kOpenProject))
            return Fail("no entry to open a project"), false;
        m_app.Frame().repaint();
        Record("open", m_menuClick.Last());
        if (!View() || View()->GetUnit() != Main() || Main()->GetNetworkCount() != m_networks)
            return Fail("the main program did not open"), false;
        return true;
    }

    void Save() {
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&m_app.Frame(), Qt::Key_S, Qt::ControlModifier);
        m_app.Frame().repaint();
        Record("save", start);
        if (Document().IsModified())
            Fail("the project was not saved");
    }

    // The build command from the menu until the window is free again; then its stalls until the build has ended.
    void Build(const char* step) {
        if (!m_app.ClickMenuCommand(BuildCommands::kCompile))
            return Fail("no entry for the build");
        m_app.Frame().repaint();
        Record(step, m_menuClick.Last());
        BuildStalls stalls;
        if (!WatchBuild(Document(), stalls))
            return Fail("the build did not end");
        m_samples["longest stall during the build"].push_back(stalls.longestStall);
        m_samples["longest busy stretch of the window during the build"].push_back(stalls.longestBusy);
    }

    // The view maximised in the frame, the main program laid out while the window is idle, and the view scrolled
    // to its middle.
    bool ShowMiddle() {
        if (QMdiSubWindow* window = m_app.Frame().MDIGetActive())
            window->showMaximized();
        QApplication::processEvents();
        CLogicProgView* view = View();
        if (!view)
            return Fail("no ladder window"), false;
        view->PaintNow();
        const LaidOutNetworks& laidOut = Main()->GetLaidOutNetworks();
        if (!ProcessEventsUntil([&] { return laidOut.IsWhole(); }))
            return Fail("the main program was not laid out"), false;
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        view->viewport()->repaint();
        return true;
    }

    // The networks wholly in sight, in list order, as the view has just drawn them.
    std::vector<CNetwork*> NetworksInSight() const {
        CLogicProgView& view = *View();
        view.PaintNow();
        const CRect visible = view.VisibleRect();
        std::vector<CNetwork*> inSight;
        for (qsizetype i = std::max<qsizetype>(Main()->LaidOutNetworkAt(visible.top), 0); i < Main()->GetNetworkCount();
             ++i) {
            CNetwork* network = Main()->GetNetworkAt(i);
            const CRect& rect = network->GetDisplayRect();
            if (rect.top >= visible.bottom)
                break;
            if (rect.top >= visible.top && rect.bottom <= visible.bottom)
                inSight.push_back(network);
        }
        return inSight;
    }
    CNetwork* InSight(int sample) const {
        const std::vector<CNetwork*> networks = NetworksInSight();
        return networks.empty() ? nullptr : networks[std::size_t(sample) % networks.size()];
    }

    QPoint ViewportPoint(const CVisualEntity& entity, int dx, int dy) const {
        CRect rect;
        entity.GetAbsoluteDisplayRect(rect);
        return View()->ToViewport(CPoint(rect.left + dx, rect.top + dy));
    }
    QPoint Center(const CVisualEntity& entity) const {
        const CRect& rect = entity.GetDisplayRect();
        return ViewportPoint(entity, rect.Width() / 2, rect.Height() / 2);
    }
    // A contact of the network with one operand (LD, LDI), or null.
    static CLadderNode* Contact(CNetwork& network) {
        for (CLadderNode* node : network.GetDiagram().GetNodes())
            if ((node->GetNodeTypeId() == 1 || node->GetNodeTypeId() == 2) && node->GetOperands().GetCount() == 1)
                return node;
        return nullptr;
    }
    static CLadderNode* Junction(CNetwork& network) {
        for (CLadderNode* node : network.GetDiagram().GetNodes())
            if (node->GetNodeTypeId() == NodeTypeId::Junction)
                return node;
        return nullptr;
    }
    // On the contact's symbol, below its operand.
    QPoint OnSymbol(const CLadderNode& contact) const {
        const CRect& rect = contact.GetDisplayRect();
        return ViewportPoint(contact, rect.Width() / 2, rect.Height() * 3 / 4);
    }

    // A click and a forced repaint of the view.
    void Click(const char* step, const QPoint& at) {
        CLogicProgView& view = *View();
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        view.viewport()->repaint();
        Record(step, start);
    }
    void Key(const char* step, QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        const Clock::time_point start = Clock::now();
        QTest::keyClick(target, key, modifiers);
        View()->viewport()->repaint();
        Record(step, start);
    }
    void MenuCommand(const char* step, unsigned command) {
        if (!m_app.ClickMenuCommand(command))
            return Fail("a menu entry is disabled");
        View()->viewport()->repaint();
        Record(step, m_menuClick.Last());
    }

    bool Clicks(int sample) {
        CNetwork* network = InSight(sample);
        CLadderNode* contact = network ? Contact(*network) : nullptr;
        CLadderNode* junction = network ? Junction(*network) : nullptr;
        if (!contact || !junction)
            return Fail("no network with a contact in sight"), false;
        Click("click selects an element", OnSymbol(*contact));
        if (network->GetDiagram().GetActiveChild() != contact)
            return Fail("the click did not select the element"), false;
        Click("click on an operand (combo opens)", Center(*contact->GetOperands().GetHead()));
        auto* combo = View()->viewport()->findChild<QComboBox*>();
        if (!combo || !combo->isVisible())
            return Fail("no operand combo opened"), false;
        QTest::keyClick(combo, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Click("click selects a network", ViewportPoint(network->GetControl(), 10, 40));
        if (network->GetActiveChild() != &network->GetControl())
            return Fail("the click did not select the network"), false;
        Click("click on an empty slot", Center(*junction));
        if (network->GetDiagram().GetActiveChild() != junction)
            return Fail("the click did not select the slot"), false;
        return true;
    }

    // A contact replaced through the entry popup (Enter on the selected contact opens it with the contact's text,
    // which is typed over), then undone and redone.
    bool TypedElement(int sample) {
        CNetwork* network = InSight(sample);
        CLadderNode* contact = network ? Contact(*network) : nullptr;
        if (!contact)
            return Fail("no network with a contact in sight"), false;
        CLogicProgView& view = *View();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, OnSymbol(*contact));
        QTest::keyClick(&view, Qt::Key_Return);
        CLadderNodeDlg* popup = view.EntryPopup();
        if (!popup)
            return Fail("no entry popup"), false;
        const QPointer<QWidget> widget = popup->Widget();
        popup->Edit()->selectAll();
        QTest::keyClicks(popup->Edit(), QStringLiteral("LD M%1").arg(700 + sample));
        Key("Enter commits a typed element", popup->Edit(), Qt::Key_Return);
        ProcessEventsUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return widget.isNull();
        });
        const QString typed = QStringLiteral("M%1").arg(700 + sample);
        const qsizetype index = Main()->GetNetworkNumber(network) - 1;
        if (!widget.isNull() || !Holds(index, typed))
            return Fail("the typed element was not placed"), false;
        Key("undo of the typed element", &view, Qt::Key_Z, Qt::ControlModifier);
        if (Holds(index, typed))
            return Fail("undo left the typed element"), false;
        MenuCommand("redo of the typed element", CLogicProgView::kRedo); // no key: the menu shows Ctrl+Y only
        if (!Holds(index, typed))
            return Fail("redo did not bring the typed element back"), false;
        return true;
    }

    // Whether the network at `index` has an element on the operand.
    bool Holds(qsizetype index, const QString& operand) const {
        CNetwork* network = Main()->GetNetworkAt(index);
        return network && RungBuilder::ElementOf(network->GetDiagram(), operand) != nullptr;
    }

    bool NetworkEdits(int sample) {
        CNetwork* network = InSight(sample);
        if (!network)
            return Fail("no network in sight"), false;
        CLogicProgView& view = *View();
        const qsizetype count = Main()->GetNetworkCount();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewportPoint(network->GetControl(), 10, 40));
        MenuCommand("delete a network", CLogicProgView::kDeleteNetwork);
        if (Main()->GetNetworkCount() != count - 1)
            return Fail("the network was not deleted"), false;
        Key("undo of the delete", &view, Qt::Key_Z, Qt::ControlModifier);
        network = InSight(sample);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, ViewportPoint(network->GetControl(), 10, 40));
        MenuCommand("insert a network", CLogicProgView::kInsertNetwork);
        if (Main()->GetNetworkCount() != count + 1)
            return Fail("no network was inserted"), false;
        Key("undo of the insert", &view, Qt::Key_Z, Qt::ControlModifier);
        if (Main()->GetNetworkCount() != count)
            return Fail("undo did not restore the networks"), false;
        return true;
    }

    benchmark::State& m_state;
    const int m_networks;
    E2eProgramFolder m_folder;
    ScriptedPrompts m_prompts;
    RoadApp m_app;
    MenuClickStamp m_menuClick;
    QString m_path;
    std::map<std::string, std::vector<double>> m_samples;
};

void BM_Interactive(benchmark::State& state) {
    for (auto _ : state)
        Run(state, int(state.range(0))).Measure();
}

void PrintTable() {
    if (g_medians.empty())
        return;
    std::printf("\n| step |");
    for (const auto& [networks, medians] : g_medians)
        std::printf(" %d networks |", networks);
    std::printf(" ratio |\n|---|");
    for (std::size_t i = 0; i <= g_medians.size(); ++i)
        std::printf("---|");
    std::printf("\n");
    for (const std::string& step : AllRows()) {
        std::printf("| %s |", step.c_str());
        for (const auto& [networks, medians] : g_medians) {
            const auto found = medians.find(step);
            if (found == medians.end())
                std::printf(" - |");
            else
                std::printf(" %.2f %s |", found->second, UnitOf(step));
        }
        const auto& first = g_medians.begin()->second;
        const auto& last = g_medians.rbegin()->second;
        const auto low = first.find(step);
        const auto high = last.find(step);
        if (low != first.end() && high != last.end() && low->second > 0)
            std::printf(" %.2f |\n", high->second / low->second);
        else
            std::printf(" - |\n");
    }
}

} // namespace

// Argument: networks in the main program.
BENCHMARK(BM_Interactive)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    if (const int fresh = AfterOpen::RunIfAsked(argc, argv); fresh >= 0)
        return fresh;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--after-open-only") {
            g_afterOpenOnly = true;
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    }
    const int result = RunWidgetBenchmarks(argc, argv);
    PrintTable();
    return result;
}
