/*
 * Measures what the window costs right after a project opens, taking each kind of step in a fresh
 * process of its own. Sample starts the program once per kind and sample with three options. In
 * that process RunIfAsked finds the options and starts an application, and FreshStart opens the
 * project from the menu, takes the one step and prints tab-separated lines: "row" with a name and
 * value, or "error" or "check" with a reason. Sample gathers the values by row name and turns the
 * two-field lines into errors. Rows lists every row name with its unit.
 */
#include "AfterOpen.h"

#include "StepTiming.h"
#include "bench/common/CommandLineOption.h"
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/CommandRouter.h"
#include "platform/widgets/TemplateControl.h"
#include "project/CProjectManager.h"
#include "shell/BuildCommands.h"
#include "shell/CMainFrame.h"
#include "shell/CResourceToolBar.h"
#include "shell/ProjectCommands.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/RoadApp.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/ScrollBarSlider.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdio>
#include <cstring>

namespace AfterOpen {
namespace {

using namespace StepTiming;

// The window's size decides how much of the unit is laid out and painted, so every process uses
// the same one.
constexpr QSize kFrameSize(1280, 900);
constexpr int kDisplayToolbar = 176;
// The drag is split into this many moves; move i goes (height + 100) * i / 8 below the handle, so
// a bar 800 high gets steps of 112 and the last move ends 900 below, past the bar's end.
constexpr int kMoves = 8;

// Each row name is the key in both processes: the child prints it and Sample groups values by it,
// so a name must hold no tab or newline, as lines are split on them.
const char* const kOpen = "first open after start, first paint included";
const char* const kOpenFaults = "page faults of the window in the first open";
const char* const kHeap = "heap per network, project open and laid out";
const char* const kDragToEnd = "scroll bar dragged to its end, right after the open";
const char* const kGoToLast = "go to the last network, right after the open";
const char* const kCommentsOn = "network comments shown (32981), right after the open";
const char* const kCommentsOff = "network comments hidden, right after that";
const char* const kProgramTitleOn = "program title shown (32984), right after the open";
const char* const kProgramTitleOff = "program title hidden, right after that";
const char* const kNetworkTitlesOff = "network titles hidden (32982), right after the open";
const char* const kNetworkTitlesOn = "network titles shown, right after that";
const char* const kAddresses = "operands as addresses (32941), right after the open";
const char* const kBoth = "operands as symbols and addresses (32942), right after that";
const char* const kSymbols = "operands as symbols (32940), right after that";
const char* const kBuild = "build command, right after the open";
const char* const kBuildStall = "longest stall during that build";
const char* const kBuildBusy = "longest busy stretch of the window during that build";

// The kinds of fresh process, by their argument.
enum class Kind { Memory, DragToEnd, GoToLast, Comments, ProgramTitle, NetworkTitles, OperandDisplay, Build };
// Sample runs the kinds in this order; the argument is the text after --after-open=.
constexpr struct {
    Kind kind;
    const char* argument;
} kKinds[] = {
    {Kind::Memory, "memory"},
    {Kind::DragToEnd, "drag-to-end"},
    {Kind::GoToLast, "go-to-last"},
    {Kind::Comments, "comments"},
    {Kind::ProgramTitle, "program-title"},
    {Kind::NetworkTitles, "network-titles"},
    {Kind::OperandDisplay, "operand-display"},
    {Kind::Build, "build"},
};

// RunIfAsked acts only when all three options are present.
constexpr const char* kKindOption = "--after-open=";
constexpr const char* kProjectOption = "--project=";
constexpr const char* kNetworksOption = "--networks=";

// One fresh process: the program started, the project opened from the menu, one kind of step taken.
class FreshStart {
public:
    // m_folder is declared before m_app, so it exists when m_app is built from it.
    FreshStart(const QString& project, int networks) : m_project(project), m_networks(networks), m_app(m_folder) {}

    // Returns the process's exit code: 1 once Fail has run, else 0; failed checks leave it at 0.
    int Run(Kind kind) {
        if (!m_app.Started())
            return Fail("the program did not start");
        m_app.Frame().resize(kFrameSize);
        QApplication::processEvents();
        // Taken before the open, so the heap row counts what the open and the layout added,
        // divided by the number of networks.
        const double heapBefore = HeapInUse();
        if (!Open())
            return 1;
        switch (kind) {
        case Kind::Memory:
            // The memory row is taken only once every network is laid out, or the step fails after
            // five minutes.
            if (!ProcessEventsUntil([this] { return LaidOutWhole(); }, std::chrono::minutes(5)))
                return Fail("the project was not laid out");
            Report(kHeap, (HeapInUse() - heapBefore) / m_networks);
            break;
        case Kind::DragToEnd:
            DragToEnd();
            break;
        case Kind::GoToLast:
            GoToLast();
            break;
        case Kind::Comments:
            Toggles({{CLogicProgView::kShowNetworkComments, kCommentsOn},
                     {CLogicProgView::kShowNetworkComments, kCommentsOff}});
            break;
        case Kind::ProgramTitle:
            Toggles({{CLogicProgView::kShowProgramTitle, kProgramTitleOn},
                     {CLogicProgView::kShowProgramTitle, kProgramTitleOff}});
            break;
        case Kind::NetworkTitles:
            Toggles({{CLogicProgView::kShowNetworkTitles, kNetworkTitlesOff},
                     {CLogicProgView::kShowNetworkTitles, kNetworkTitlesOn}});
            break;
        case Kind::OperandDisplay:
            Toggles({{32941, kAddresses}, {32942, kBoth}, {32940, kSymbols}});
            break;
        case Kind::Build:
            Build();
            break;
        }
        // Reached after a step that failed too, but not when the start or the open failed.
        m_app.Exit();
        return m_failed ? 1 : 0;
    }

private:
    // Flushed at once so the line reaches Sample even if the process ends abnormally afterwards;
    // Sample reports it as an error.
    int Fail(const char* why) {
        std::printf("error\t%s\n", why);
        std::fflush(stdout);
        m_failed = true;
        return 1;
    }
    // A "check" line has two fields, so Sample reports it as an error, but the exit code stays 0.
    void Check(bool holds, const char* what) {
        if (!holds)
            std::printf("check\t%s\n", what);
    }
    // Three fields, the value with three decimals; Sample keeps only lines of this form as values.
    static void Report(const char* row, double value) {
        std::printf("row\t%s\t%.3f\n", row, value);
        std::fflush(stdout);
    }

    CLogicProg* Main() const { return m_app.Frame().GetCodeExtension()->GetProgramUnits().GetUnits().GetHead(); }
    CLogicProgView* View() const { return qobject_cast<CLogicProgView*>(m_app.ActiveDocument()); }
    bool LaidOutWhole() const { return Main()->GetLaidOutNetworks().IsWhole(); }
    // The network at the window's top edge.
    qsizetype TopNetwork() const { return Main()->LaidOutNetworkAt(View()->VisibleRect().top); }
    // The last network's bottom edge must lie in (top, bottom] of the visible area: with visible
    // 1000 to 1900, a bottom at 1900 counts and one at 1000 does not.
    bool LastNetworkInSight() const {
        const CRect& last = Main()->GetNetworks().GetTail()->GetDisplayRect();
        const CRect visible = View()->VisibleRect();
        return !last.IsRectEmpty() && last.bottom <= visible.bottom && last.bottom > visible.top;
    }

    // Open from the menu until the main window with the main program's window is painted.
    bool Open() {
        // The answer is queued before the click whose file dialog asks for it.
        m_prompts.AnswerFileDialog(m_project);
        // Counted from before the click, so the faults of the whole open are included.
        const long faults = ThreadMinorFaults();
        // The comma operator makes the method return false after Fail has printed.
        if (!m_app.ClickMenuCommand(ProjectCommands::kOpenProject))
            return Fail("no entry to open a project"), false;
        // The windows' layouts first, as the event loop runs them before it paints.
        QCoreApplication::sendPostedEvents();
        m_app.Frame().repaint();
        // Timed from the stamp of the menu click, so the click, the posted layouts and the paint
        // are all included.
        Report(kOpen, Ms(Clock::now() - m_menuClick.Last()));
        Report(kOpenFaults, double(ThreadMinorFaults() - faults));
        // Checked after reporting, so a wrong open still prints its time before failing.
        if (!View() || View()->GetUnit() != Main() || Main()->GetNetworkCount() != m_networks)
            return Fail("the main program did not open"), false;
        // What the paint posted (the scroll bars shown for their new ranges), as the event loop runs it next.
        QCoreApplication::sendPostedEvents();
        return true;
    }

    // The slider pressed, moved past the bar's end and released; until the window shows where it stopped.
    void DragToEnd() {
        // The mouse is pressed on the slider's centre, so the drag moves the slider itself.
        CLogicProgView& view = *View();
        QScrollBar& bar = *view.verticalScrollBar();
        const QPoint handle = ScrollBarSliderCentre(bar);
        const Clock::time_point start = Clock::now();
        QTest::mousePress(&bar, Qt::LeftButton, {}, handle);
        for (int i = 1; i <= kMoves; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(handle.x(), handle.y() + (bar.height() + 100) * i / kMoves),
                             bar.mapToGlobal(QPointF(handle)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&bar, &move);
        }
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(handle.x(), bar.height() + 100));
        // Painted at once so the time includes the paint of where the slider stopped.
        view.viewport()->repaint();
        Report(kDragToEnd, Ms(Clock::now() - start));
        Check(bar.value() == bar.maximum(), "the slider did not stay at the bar's end");
        Check(LastNetworkInSight(), "the bar's end did not show the unit's end");
    }

    // The go-to page of the find dialog (Ctrl+G), the last network's number typed and Go pressed; until the window
    // shows it.
    void GoToLast() {
        // The view needs the focus for Ctrl+G to reach it.
        View()->setFocus();
        QTest::keyClick(View(), Qt::Key_G, Qt::ControlModifier);
        CDlgFindReplaceGo* dialog = m_app.Frame().GetFindDialog();
        auto* number = dialog ? dialog->findChild<QLineEdit*>(TemplateControl::Name(1295)) : nullptr;
        auto* go = dialog ? dialog->findChild<QPushButton*>(TemplateControl::Name(1273)) : nullptr;
        if (!number || !go)
            return void(Fail("no go-to page"));
        // The user types into the dialog once it is up.
        ProcessEventsUntil([dialog] { return QApplication::activeWindow() == dialog; }, std::chrono::seconds(5));
        QTest::keyClicks(number, QString::number(m_networks));
        CLogicProgView& view = *View();
        // The step ends when the bar's value leaves this one.
        const int before = view.verticalScrollBar()->value();
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(go, Qt::LeftButton);
        ProcessEventsUntil([&] { return view.verticalScrollBar()->value() != before; });
        view.viewport()->repaint();
        Report(kGoToLast, Ms(Clock::now() - start));
        Check(LastNetworkInSight(), "go-to did not show the last network");
    }

    // A command to click on the display toolbar and the row its time goes to.
    struct Toggle {
        unsigned command;
        const char* row;
    };
    // With the middle network at the top, the toolbar buttons one after the other, each until the window is
    // painted; the network at the top stays there.
    void Toggles(std::initializer_list<Toggle> toggles) {
        CLogicProgView& view = *View();
        // The middle network is put at the top, so there are networks above and below it, and each
        // toggle checks that the top network stays.
        view.OnGotoNetwork(m_networks / 2);
        view.viewport()->repaint();
        for (const Toggle& toggle : toggles) {
            const qsizetype top = TopNetwork();
            // The button is enabled once the window has updated its commands' states.
            QWidget* button = nullptr;
            // The predicate stores the button it finds, so it is at hand after the wait.
            ProcessEventsUntil([&] { return (button = ToolbarButton(toggle.command)) != nullptr; },
                               std::chrono::seconds(5));
            if (!button)
                return void(Fail("no toolbar button for the command"));
            const Clock::time_point start = Clock::now();
            QTest::mouseClick(button, Qt::LeftButton);
            view.viewport()->repaint();
            Report(toggle.row, Ms(Clock::now() - start));
            Check(TopNetwork() == top, "the network at the top moved");
        }
    }
    // Returns the first button for the command that is visible and whose action is enabled; null
    // if the toolbar or such a button is missing.
    QWidget* ToolbarButton(unsigned command) const {
        CResourceToolBar* toolbar = m_app.Frame().ToolBar(kDisplayToolbar);
        if (!toolbar)
            return nullptr;
        for (QAction* action : toolbar->actions()) {
            QWidget* button = CommandRouter::CommandId(*action) == command ? toolbar->widgetForAction(action) : nullptr;
            if (button && button->isVisible() && action->isEnabled())
                return button;
        }
        return nullptr;
    }

    // The build row runs from the menu click to the window's repaint; WatchBuild then records the
    // longest stall and busy stretch until the build ends.
    void Build() {
        if (!m_app.ClickMenuCommand(BuildCommands::kCompile))
            return void(Fail("no entry for the build"));
        m_app.Frame().repaint();
        Report(kBuild, Ms(Clock::now() - m_menuClick.Last()));
        BuildStalls stalls;
        if (!WatchBuild(m_app.Frame().GetDocument(), stalls))
            return void(Fail("the build did not end"));
        Report(kBuildStall, stalls.longestStall);
        Report(kBuildBusy, stalls.longestBusy);
    }

    const QString m_project;
    const int m_networks;
    E2eProgramFolder m_folder;
    ScriptedPrompts m_prompts;
    RoadApp m_app;
    MenuClickStamp m_menuClick;
    bool m_failed = false;
};

} // namespace

// The rows with their units; the heap row is in bytes per network and the faults row is a count.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {kOpen, "ms"},
        {kOpenFaults, "faults"},
        {kDragToEnd, "ms"},
        {kGoToLast, "ms"},
        {kCommentsOn, "ms"},
        {kCommentsOff, "ms"},
        {kProgramTitleOn, "ms"},
        {kProgramTitleOff, "ms"},
        {kNetworkTitlesOff, "ms"},
        {kNetworkTitlesOn, "ms"},
        {kAddresses, "ms"},
        {kBoth, "ms"},
        {kSymbols, "ms"},
        {kBuild, "ms"},
        {kBuildStall, "ms"},
        {kBuildBusy, "ms"},
        {kHeap, "bytes"},
    };
    return rows;
}

// Runs `samples` processes of each kind and returns every value printed, by row name; a row gets
// one value for each process that printed it.
std::map<std::string, std::vector<double>> Sample(const QString& program, const QString& project, int networks,
                                                  int samples, QStringList& errors) {
    std::map<std::string, std::vector<double>> values;
    for (const auto& kind : kKinds) {
        for (int i = 0; i < samples; ++i) {
            QProcess fresh;
            fresh.setStandardErrorFile(QProcess::nullDevice()); // the platform plugin's notes
            fresh.start(program, {QString::fromLatin1(kKindOption) + QString::fromLatin1(kind.argument),
                                  QString::fromLatin1(kProjectOption) + project,
                                  QString::fromLatin1(kNetworksOption) + QString::number(networks)});
            // A process that timed out after ten minutes or crashed is noted, and what it printed
            // is still read.
            if (!fresh.waitForFinished(10 * 60 * 1000) || fresh.exitStatus() != QProcess::NormalExit)
                errors.append(QStringLiteral("%1: the process did not end").arg(QString::fromLatin1(kind.argument)));
            // The empty piece after the last newline has one field, so it is neither a value nor
            // an error.
            for (const QByteArray& line : fresh.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> fields = line.split('\t');
                // Lines with three fields that are not rows, and lines with other numbers of
                // fields, are skipped.
                if (fields.size() == 3 && fields[0] == "row")
                    values[fields[1].toStdString()].push_back(fields[2].toDouble());
                else if (fields.size() == 2)
                    errors.append(QStringLiteral("%1 at %2 networks: %3 %4")
                                      .arg(QString::fromLatin1(kind.argument))
                                      .arg(networks)
                                      .arg(QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1])));
            }
        }
    }
    return values;
}

// Returns -1 when any of the three options is missing, so the caller goes on as usual; otherwise
// it returns the exit code of the step.
int RunIfAsked(int argc, char** argv) {
    const char* kindName = CommandLineOption(argc, argv, kKindOption);
    const char* project = CommandLineOption(argc, argv, kProjectOption);
    const char* networks = CommandLineOption(argc, argv, kNetworksOption);
    if (!kindName || !project || !networks)
        return -1;
    for (const auto& kind : kKinds) {
        if (std::strcmp(kind.argument, kindName) != 0)
            continue;
        // Runs without a display unless a platform was already chosen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        // std::atoi gives 0 for text that is not a number, and the open then fails its network
        // count check.
        return FreshStart(QString::fromLocal8Bit(project), std::atoi(networks)).Run(kind.kind);
    }
    std::printf("error\tno such kind of step: %s\n", kindName);
    return 1;
}

} // namespace AfterOpen
