// The memory the program holds around the opens and closes of a large project, and the time of each open.
// The projects are made once through the menus (QL5-40MT, a main program of 50 and of 20,000 typical networks),
// beside a 60 MB file that is no project and the large project cut in half. Every figure comes from fresh
// processes of this program, which bring the main frame up offscreen (1280 x 900) and take their steps through
// the menus, letting the ladder window lay its program out after each open:
// - refused: the resident memory an open of the 60 MB file adds, then an open of the cut project (after one
//   refused open of a small file, so that both meet the message's way prepared);
// - reopen: the resident memory after one open of the large project and after ten;
// - close: the resident memory after the small project is opened and closed, and after the large one is opened,
//   built (the compile thread reads its own copy) and closed;
// - opens: from the open dialog's answer (the project open before is closed by then) to the painted window, with
//   the page faults the window's thread took meanwhile, for the large project opened first after start, the same
//   file again, another large file after it and the small project after those, with the resident memory the
//   small one then holds;
// - small-open: the same time and memory for the small project opened first after start;
// - idle: the resident memory after the large project is opened and closed three times and the small one opened,
//   built eight times and closed, and again after the program then waited idle in its event loop ("--idle=S"
//   seconds, 180), as a user's program does;
// - ends: the time of the large project's close from the menu, and with it opened again, of the program's exit
//   from the menu, to the end of its process.
// The refused open also reads the resident memory while the message that the file is no project is up.
// Prints each figure's median as a table. "--samples=N" sets the fresh processes per figure (3), "--folder=DIR"
// keeps the files made there for later runs, "--scenario=NAME" runs only that one.
#include "bench/common/CommandLineOption.h"
#include "bench/common/ProcessMemory.h"
#include "bench/common/TypicalRung.h"
#include "bench/interactive/StepTiming.h"
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "ladder/LaidOutNetworks.h"
#include "ladder/widgets/CLogicProgView.h"
#include "project/CProjectManager.h"
#include "shell/BuildCommands.h"
#include "shell/CMDITabGroups.h"
#include "shell/CMainFrame.h"
#include "shell/ProjectCommands.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/RoadApp.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace StepTiming;

const QString kModel = QStringLiteral("QL5-40MT");
constexpr QSize kFrameSize(1280, 900);
constexpr int kSmallNetworks = 50;
constexpr int kLargeNetworks = 20000;
constexpr int kOpensAgain = 10;
constexpr qsizetype kNotProjectBytes = qsizetype(60) << 20;

const char* const kRefusedFileAsked = "RSS added while that file's message is up";
const char* const kRefusedFile = "RSS added by a refused open of a 60 MB file that is no project";
const char* const kRefusedCut = "RSS added by a failed open of the large project cut in half";
const char* const kOneOpen = "RSS after one open of the large project";
const char* const kTenOpens = "RSS after ten opens of the large project";
const char* const kSmallClosed = "RSS after the small project opened and closed";
const char* const kLargeClosed = "RSS after the large project opened, built and closed";
// An open's time and the page faults the window's thread took in it.
struct OpenRows {
    const char* time;
    const char* faults;
};
const OpenRows kFirstOpen{"first open of the large project after start", "page faults of the window in that open"};
const OpenRows kLargeAgain{"the same file opened again", "page faults in that open"};
const OpenRows kLargeOther{"another large file opened after it", "page faults in that other open"};
const OpenRows kSmallAfterLarge{"small project opened after those", "page faults in that small open"};
const OpenRows kSmallFresh{"small project opened first after start", "page faults in that first small open"};
const char* const kSmallAfterLargeRss = "RSS with the small project opened after the large ones";
const char* const kSmallFreshRss = "RSS with the small project opened first";
const char* const kBuiltClosed = "RSS after three large opens and eight builds, closed";
const char* const kBuiltIdle = "RSS after that and the idle time";
const char* const kLargeClose = "close of the large project from the menu";
const char* const kExit = "exit from the menu with the large project open, to the process's end";
// Not a figure: the time the exit started, read by the process that waits for the end.
const char* const kExitStarted = "exit started";

struct Row {
    const char* name;
    const char* unit;
};
const Row kRows[] = {
    {kRefusedFileAsked, "MB"},
    {kRefusedFile, "MB"},
    {kRefusedCut, "MB"},
    {kOneOpen, "MB"},
    {kTenOpens, "MB"},
    {kSmallClosed, "MB"},
    {kLargeClosed, "MB"},
    {kSmallFreshRss, "MB"},
    {kSmallAfterLargeRss, "MB"},
    {kBuiltClosed, "MB"},
    {kBuiltIdle, "MB"},
    {kFirstOpen.time, "ms"},
    {kFirstOpen.faults, "faults"},
    {kLargeAgain.time, "ms"},
    {kLargeAgain.faults, "faults"},
    {kLargeOther.time, "ms"},
    {kLargeOther.faults, "faults"},
    {kSmallFresh.time, "ms"},
    {kSmallFresh.faults, "faults"},
    {kSmallAfterLarge.time, "ms"},
    {kSmallAfterLarge.faults, "faults"},
    {kLargeClose, "ms"},
    {kExit, "ms"},
};

const char* const kScenarios[] = {"refused", "reopen", "close", "opens", "small-open", "idle", "ends"};
constexpr int kOpensBeforeIdle = 3;
constexpr int kBuildsBeforeIdle = 8;

constexpr const char* kScenarioOption = "--scenario=";
constexpr const char* kRunOption = "--run="; // a fresh process's one scenario
constexpr const char* kFolderOption = "--folder=";
constexpr const char* kSamplesOption = "--samples=";
constexpr const char* kIdleOption = "--idle=";

double SinceBootMs() {
    return Ms(Clock::now().time_since_epoch());
}

double RssMb() {
    return double(StatusKb("VmRSS")) / 1024.0;
}

// The project files, in a folder the fresh processes are handed.
struct ProjectFiles {
    explicit ProjectFiles(const QString& folder) : folder(folder) {}
    QString Small() const { return folder + QStringLiteral("/small.szp"); }
    QString Large() const { return folder + QStringLiteral("/large.szp"); }
    QString OtherLarge() const { return folder + QStringLiteral("/otherlarge.szp"); }
    QString Cut() const { return folder + QStringLiteral("/cut.szp"); }
    QString NotProject() const { return folder + QStringLiteral("/notproject.szp"); }
    QString SmallNotProject() const { return folder + QStringLiteral("/smallnotproject.szp"); }
    QString folder;
};

void Report(const char* row, double value) {
    std::printf("row\t%s\t%.3f\n", row, value);
    std::fflush(stdout);
}

// The main frame in a program folder of its own, driven through its menus.
class Session {
public:
    Session() : m_app(m_folder) {
        if (m_app.Started())
            m_app.Frame().resize(kFrameSize);
        QApplication::processEvents();
    }
    ~Session() {
        if (m_app.Started() && !m_app.Exited())
            m_app.Exit();
    }

    bool Started() const { return m_app.Started(); }
    CMainFrame& Frame() const { return m_app.Frame(); }
    RoadApp& App() { return m_app; }
    ScriptedPrompts& Prompts() { return m_prompts; }

    CLogicProg* Main() const { return Frame().GetCodeExtension()->GetProgramUnits().GetUnits().GetHead(); }

    // Open from the menu; true when the main program's window came up painted. The windows of a project open
    // before go as the event loop turns after the command.
    bool Open(const QString& path) {
        return Open([path](const FileDialogRequest&) { return path; });
    }
    bool Open(const ScriptedPrompts::FileScript& answer) {
        m_prompts.AnswerFileDialog(answer);
        if (!m_app.ClickMenuCommand(ProjectCommands::kOpenProject))
            return false;
        QCoreApplication::sendPostedEvents();
        Frame().repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto* view = qobject_cast<CLogicProgView*>(m_app.ActiveDocument());
        return view && Main() && view->GetUnit() == Main();
    }
    // Until the window has laid its program out whole.
    bool LaidOut() {
        return ProcessEventsUntil([this] { return Main()->GetLaidOutNetworks().IsWhole(); }, std::chrono::minutes(5));
    }
    // Opens from the menu and reports the time from the open dialog's answer to the painted window, with the page
    // faults meanwhile; false when the project did not open.
    bool TimedOpen(const QString& path, const OpenRows& rows) {
        Clock::time_point answered;
        long faults = 0;
        const bool opened = Open([&](const FileDialogRequest&) {
            answered = Clock::now();
            faults = ThreadMinorFaults();
            return path;
        });
        if (!opened)
            return false;
        Report(rows.time, Ms(Clock::now() - answered));
        Report(rows.faults, double(ThreadMinorFaults() - faults));
        return LaidOut();
    }
    // Open of a file that is refused with `messages` message boxes; `asked` runs as the first one shows.
    bool OpenRefused(const QString& path, int messages, const std::function<void()>& asked = {}) {
        for (int i = 0; i < messages; ++i)
            m_prompts.AnswerMessageBox([asked, first = i == 0](const MessageBoxRequest&) {
                if (first && asked)
                    asked();
                return IDOK;
            });
        m_prompts.AnswerFileDialog(path);
        return m_app.ClickMenuCommand(ProjectCommands::kOpenProject) && !Frame().IsProjectLoaded();
    }
    // The windows closed first, then the project; a closed window goes as the event loop turns after it.
    void Close() {
        for (QMdiSubWindow* window : Frame().GetMDIArea()->Documents())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProjectSteps::Close(m_app);
    }
    bool Build() {
        BuildStalls stalls;
        return m_app.ClickMenuCommand(BuildCommands::kCompile) && WatchBuild(Frame().GetDocument(), stalls);
    }

    // A new project whose main program holds the typical networks, saved under `path` and closed.
    bool MakeProject(const QString& path, int networks) {
        ProjectSteps::NewProject(m_app, m_prompts, kModel);
        Frame().CloseAllDocuments();
        CLogicProg* unit = Main();
        if (!unit)
            return false;
        const qsizetype empty = unit->GetNetworkCount();
        for (int i = 0; i < networks; ++i)
            RungBuilder::Fill(unit->AddNetwork()->GetDiagram(), TypicalRungText(i));
        for (qsizetype i = 0; i < empty; ++i)
            unit->TakeNetworkAt(0);
        Frame().GetDocument().SetModified();
        ProjectSteps::SaveAs(m_app, m_prompts, path);
        Close();
        return QFileInfo(path).isFile();
    }

private:
    E2eProgramFolder m_folder;
    ScriptedPrompts m_prompts;
    RoadApp m_app;
};

int Fail(const char* why) {
    std::printf("error\t%s\n", why);
    std::fflush(stdout);
    return 1;
}

// Turns the event loop for `seconds`, as a program whose user does nothing.
void Idle(int seconds) {
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
    loop.exec();
}

// One scenario in this fresh process.
int RunScenario(const std::string& scenario, const ProjectFiles& files, int idleSeconds) {
    Session session;
    if (!session.Started())
        return Fail("the program did not start");
    if (scenario == "refused") {
        if (!session.OpenRefused(files.SmallNotProject(), 2))
            return Fail("the small file was not refused");
        double before = RssMb();
        double asked = 0;
        if (!session.OpenRefused(files.NotProject(), 2, [&asked] { asked = RssMb(); }))
            return Fail("the 60 MB file was not refused");
        Report(kRefusedFileAsked, asked - before);
        Report(kRefusedFile, RssMb() - before);
        before = RssMb();
        if (!session.OpenRefused(files.Cut(), 1))
            return Fail("the cut project was not refused");
        Report(kRefusedCut, RssMb() - before);
    } else if (scenario == "reopen") {
        for (int i = 1; i <= kOpensAgain; ++i) {
            if (!session.Open(files.Large()) || !session.LaidOut())
                return Fail("the large project did not open");
            if (i == 1)
                Report(kOneOpen, RssMb());
        }
        Report(kTenOpens, RssMb());
    } else if (scenario == "close") {
        if (!session.Open(files.Small()) || !session.LaidOut())
            return Fail("the small project did not open");
        session.Close();
        Report(kSmallClosed, RssMb());
        if (!session.Open(files.Large()) || !session.LaidOut())
            return Fail("the large project did not open");
        if (!session.Build())
            return Fail("the build did not end");
        session.Close();
        Report(kLargeClosed, RssMb());
    } else if (scenario == "opens") {
        const std::pair<OpenRows, QString> opens[] = {{kFirstOpen, files.Large()},
                                                      {kLargeAgain, files.Large()},
                                                      {kLargeOther, files.OtherLarge()},
                                                      {kSmallAfterLarge, files.Small()}};
        for (const auto& [rows, path] : opens)
            if (!session.TimedOpen(path, rows))
                return Fail("a project did not open");
        Report(kSmallAfterLargeRss, RssMb());
    } else if (scenario == "small-open") {
        if (!session.TimedOpen(files.Small(), kSmallFresh))
            return Fail("the small project did not open");
        Report(kSmallFreshRss, RssMb());
    } else if (scenario == "idle") {
        for (int i = 0; i < kOpensBeforeIdle; ++i) {
            if (!session.Open(files.Large()) || !session.LaidOut())
                return Fail("the large project did not open");
            session.Close();
        }
        if (!session.Open(files.Small()) || !session.LaidOut())
            return Fail("the small project did not open");
        for (int i = 0; i < kBuildsBeforeIdle; ++i)
            if (!session.Build())
                return Fail("the build did not end");
        session.Close();
        Report(kBuiltClosed, RssMb());
        Idle(idleSeconds);
        Report(kBuiltIdle, RssMb());
    } else if (scenario == "ends") {
        if (!session.Open(files.Large()) || !session.LaidOut())
            return Fail("the large project did not open");
        const Clock::time_point closing = Clock::now();
        session.Close();
        Report(kLargeClose, Ms(Clock::now() - closing));
        if (!session.Open(files.Large()) || !session.LaidOut())
            return Fail("the large project did not open");
        Report(kExitStarted, SinceBootMs());
        session.App().Exit();
    } else {
        return Fail("no such scenario");
    }
    return 0;
}

// The projects and the files that are refused, made once.
bool MakeFiles(const ProjectFiles& files) {
    Session session;
    if (!session.Started() || !session.MakeProject(files.Small(), kSmallNetworks) ||
        !session.MakeProject(files.Large(), kLargeNetworks))
        return false;
    const QByteArray large = ReadFileBytes(files.Large());
    WriteFileBytes(files.OtherLarge(), large);
    WriteFileBytes(files.Cut(), large.left(large.size() / 2));
    QByteArray noise(kNotProjectBytes, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    WriteFileBytes(files.NotProject(), noise);
    WriteFileBytes(files.SmallNotProject(), noise.left(4096));
    return true;
}

// The median of each row, from fresh processes of this program.
std::map<std::string, double> Sample(const ProjectFiles& files, const std::vector<std::string>& scenarios, int samples,
                                     int idleSeconds) {
    std::map<std::string, std::vector<double>> values;
    for (const std::string& scenario : scenarios) {
        for (int i = 0; i < samples; ++i) {
            QProcess fresh;
            fresh.setStandardErrorFile(QProcess::nullDevice()); // the platform plugin's notes
            fresh.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kRunOption) + QString::fromStdString(scenario),
                         QString::fromLatin1(kFolderOption) + files.folder,
                         QString::fromLatin1(kIdleOption) + QString::number(idleSeconds)});
            if (!fresh.waitForFinished((10 * 60 + idleSeconds) * 1000) || fresh.exitStatus() != QProcess::NormalExit)
                std::fprintf(stderr, "%s: the process did not end\n", scenario.c_str());
            const double ended = SinceBootMs();
            for (const QByteArray& line : fresh.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> fields = line.split('\t');
                if (fields.size() == 3 && fields[0] == "row" && fields[1] == kExitStarted)
                    values[kExit].push_back(ended - fields[2].toDouble());
                else if (fields.size() == 3 && fields[0] == "row")
                    values[fields[1].toStdString()].push_back(fields[2].toDouble());
                else if (fields.size() == 2)
                    std::fprintf(stderr, "%s: %s\n", scenario.c_str(), line.constData());
            }
        }
    }
    std::map<std::string, double> medians;
    for (const auto& [row, rowValues] : values)
        medians[row] = Median(rowValues);
    return medians;
}

void PrintTable(const std::map<std::string, double>& medians) {
    std::printf("| figure | median |\n|---|---|\n");
    for (const Row& row : kRows) {
        const auto found = medians.find(row.name);
        if (found == medians.end())
            std::printf("| %s | - |\n", row.name);
        else
            std::printf("| %s | %.1f %s |\n", row.name, found->second, row.unit);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* folder = CommandLineOption(argc, argv, kFolderOption);
    const char* idle = CommandLineOption(argc, argv, kIdleOption);
    const int idleSeconds = idle ? std::atoi(idle) : 180;
    if (const char* run = CommandLineOption(argc, argv, kRunOption); run && folder)
        return RunScenario(run, ProjectFiles(QString::fromLocal8Bit(folder)), idleSeconds);
    const char* scenario = CommandLineOption(argc, argv, kScenarioOption);
    const char* samples = CommandLineOption(argc, argv, kSamplesOption);
    // "--folder=DIR" alone keeps the files there, made on the first run.
    QTemporaryDir work;
    const ProjectFiles files(folder ? QString::fromLocal8Bit(folder) : work.path());
    if (!QFileInfo::exists(files.OtherLarge()) && (!QDir().mkpath(files.folder) || !MakeFiles(files))) {
        std::fprintf(stderr, "the projects could not be made\n");
        return 1;
    }
    std::vector<std::string> scenarios(std::begin(kScenarios), std::end(kScenarios));
    if (scenario)
        scenarios = {scenario};
    PrintTable(Sample(files, scenarios, samples ? std::atoi(samples) : 3, idleSeconds));
    return 0;
}
