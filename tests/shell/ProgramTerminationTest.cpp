// The built program ends on SIGTERM with exit status 0 and its project file as it was, wherever the user left it: a
// message at start-up, the question whether to save, a context menu, each modal window of the document menu, a
// compile of a project of 20,000 networks (its tools ended, its outputs as a failed build leaves them), monitoring,
// an upload at each of its prompts. A download under way is finished first; its question whether to start the PLC
// is answered No. How long each end took is printed as a figure; the waits only guard against a hang.
#include "codegen/CBuildRedir.h"
#include "codegen/ProjectArchive.h"
#include "platform/ProgramFolder.h"
#include "project/PackageHeader.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/shell/DrivenProject.h"
#include "tests/shell/FrameDriverLink.h"
#include "tests/shell/HeldDownloadEnd.h"
#include "tests/shell/NewProjectFile.h"
#include "tests/shell/ProgramCopy.h"
#include "tests/shell/ProgramResources.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace {

constexpr int kQx3_16MR = 3120;
constexpr int kOffline = 586;
constexpr int kBuildStarted = 658;
constexpr int kBuildEnded = 660;
constexpr int kCSourceWritten = 663;
constexpr unsigned kDownload = 32868;
constexpr unsigned kUpload = 32871;
constexpr unsigned kStartMonitor = 32962;
constexpr int kDownloadBlockCommand = 0x11;
const QString kLoaderStart = QStringLiteral("c1247");

// The program copy with a project of its own named on its command line, driven through its window.
class DrivenProgram {
public:
    explicit DrivenProgram(int networks = 0) : driven(PrepareDrivenProject(copy, kQx3_16MR, networks)) {}

    // Starts it; true once its window (or a message in front of it) is up.
    bool Starts() {
        copy.Start(process, {driven.project});
        if (process.waitForStarted() && driver.WaitForReport())
            return true;
        ADD_FAILURE() << "no window: " << process.readAllStandardError().toStdString();
        return false;
    }

    // A file of the copy.
    QByteArray Read(const QString& path) const { return copy.Read(QDir(copy.File(QString())).relativeFilePath(path)); }

    QString Modal() const { return driver.Value(QStringLiteral("modal")); }
    bool ModalUp() {
        return driver.ReportUntil([&] { return !Modal().isEmpty(); });
    }
    // Until the output window shows a line of the text (up to its first field).
    bool Output(int text) {
        const QString start = ProgramText(text).section(QStringLiteral("%s"), 0, 0);
        return driver.ReportUntil([&] {
            const QStringList lines = driver.Values(QStringLiteral("output"));
            return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
        });
    }

    // Opens a menu of the menu bar with its key, goes down to the command's entry and chooses it.
    bool Choose(const QString& menuKey, unsigned command) {
        const QString entry = ProgramMenuText(command);
        driver.PressKeys(menuKey);
        for (int down = 0; down < 24; ++down) {
            if (!driver.Report())
                return false;
            if (driver.Value(QStringLiteral("menu")) == entry) {
                driver.PressKeys(QStringLiteral("Return"));
                return true;
            }
            driver.PressKeys(QStringLiteral("Down"));
        }
        ADD_FAILURE() << "no menu entry " << entry.toStdString();
        return false;
    }

    // SIGTERM ends the program with status 0 and leaves its project file as it was; prints how long it took.
    void EndsOnSigterm(const std::string& moment) {
        const QByteArray saved = Read(driven.project);
        const qint64 took = driver.EndOnSigterm();
        ASSERT_GE(took, 0) << "SIGTERM did not end the program";
        std::cout << "[ figure   ] SIGTERM " << moment << ": the program ended after " << took << " ms" << std::endl;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(Read(driven.project), saved) << "the project file changed";
    }

    QString BuildFile(const QString& suffix) const {
        const QFileInfo project(driven.project);
        const QString name = project.completeBaseName();
        return project.dir().filePath(name + u'/' + name + suffix);
    }

    ProgramCopy copy;
    DrivenProject driven;
    QProcess process;
    FrameDriverLink driver{process, driven.report};
};

struct Moment {
    const char* name;
    // Brings the started program there; fails the test where it cannot.
    std::function<void(DrivenProgram&)> reach;
    // Before the start, on the copy.
    std::function<void(DrivenProgram&)> prepare = [](DrivenProgram&) {};
};

void EndsAtEachMoment(const std::vector<Moment>& moments, int networks = 0) {
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        DrivenProgram program(networks);
        moment.prepare(program);
        if (!program.Starts())
            continue;
        moment.reach(program);
        if (!testing::Test::HasFatalFailure())
            program.EndsOnSigterm(moment.name);
    }
}

// A request to end the program waits for no answer and for no one.
TEST(ProgramTermination, SigtermEndsTheProgramWhateverWaitsForTheUser) {
    const std::vector<Moment> moments{
        {"idle", [](DrivenProgram& program) { EXPECT_TRUE(program.Modal().isEmpty()); }},
        // The message about a damaged project named on the command line, unanswered.
        {"start-up message", [](DrivenProgram& program) { ASSERT_FALSE(program.Modal().isEmpty()) << "no message"; },
         [](DrivenProgram& program) {
             QFile damaged(program.driven.project);
             ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
             ASSERT_EQ(damaged.write(QByteArray(4096, '\x5a')), 4096);
         }},
        // With the question whether to save a changed project, the file stays as it was saved.
        {"save question",
         [](DrivenProgram& program) {
             FrameDriverLink& driver = program.driver;
             const auto focus = [&] { return driver.Value(QStringLiteral("focus")); };
             ASSERT_TRUE(driver.ReportUntil(
                 [&] { return driver.Value(QStringLiteral("document")) == program.driven.firstUnit; }));
             // A contact typed into the first rung changes the project: a click there, and a letter opens the
             // entry box.
             driver.Click(80, 50);
             driver.Type(QStringLiteral("L"));
             ASSERT_TRUE(driver.Report());
             ASSERT_NE(focus(), QStringLiteral("CLogicProgView")) << "no entry box";
             driver.Type(QStringLiteral("D X0"));
             driver.PressKeys(QStringLiteral("Return"));
             ASSERT_TRUE(driver.ReportUntil([&] { return focus() == QStringLiteral("CLogicProgView"); }));
             // Opening another project asks first whether to save this one.
             driver.PressKeys(QStringLiteral("Ctrl+O"));
             ASSERT_TRUE(program.ModalUp()) << "no question";
             ASSERT_TRUE(program.Modal().contains(QStringLiteral("是否需要保存"))) << program.Modal().toStdString();
         }},
        {"context menu",
         [](DrivenProgram& program) {
             FrameDriverLink& driver = program.driver;
             ASSERT_EQ(driver.Value(QStringLiteral("focus")), QStringLiteral("CLogicProgView"));
             driver.RightClick(80, 50);
             ASSERT_TRUE(driver.ReportUntil([&] { return !driver.Values(QStringLiteral("menu")).isEmpty(); }))
                 << "no context menu";
         }},
    };
    EndsAtEachMoment(moments);
}

// Each window that a command of the document menu opens and that waits for an answer.
TEST(ProgramTermination, SigtermEndsTheProgramWithEachModalWindowOfTheDocumentMenuUp) {
    const struct {
        const char* menuKey;
        unsigned command;
    } commands[] = {
        {"Alt+P", 32846},     {"Alt+P", 32847},   {"Alt+P", 32986}, {"Alt+P", 32850}, {"Alt+P", 33067},
        {"Alt+P", 57606},     {"Alt+E", 32859},   {"Alt+E", 33005}, {"Alt+E", 32999}, {"Alt+E", 33048},
        {"Alt+L", kDownload}, {"Alt+L", kUpload}, {"Alt+L", 33112}, {"Alt+L", 33113}, {"Alt+T", 32928},
        {"Alt+T", 33070},     {"Alt+H", 57664},
    };
    std::vector<Moment> moments;
    std::vector<std::string> names;
    for (const auto& command : commands)
        names.push_back(ProgramMenuText(command.command).section(u'\t', 0, 0).toStdString());
    for (std::size_t row = 0; row < std::size(commands); ++row) {
        const auto& command = commands[row];
        moments.push_back({names[row].c_str(), [command](DrivenProgram& program) {
                               ASSERT_TRUE(program.Choose(QString::fromLatin1(command.menuKey), command.command));
                               ASSERT_TRUE(program.ModalUp()) << "no modal window";
                           }});
    }
    EndsAtEachMoment(moments);
}

// Whether a process works in the folder (the build's tools run there).
bool ProcessWorksIn(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        const QString cwd = QFileInfo(processes.next() + QStringLiteral("/cwd")).symLinkTarget();
        if (!canonical.isEmpty() && cwd == canonical)
            return true;
    }
    return false;
}

// SIGTERM stops a compile of a large project as it starts and while the toolchain runs: the program ends, no tool
// is left working in the build folder and there is neither C source nor package.
TEST(ProgramTermination, SigtermStopsACompileOfALargeProjectAndEndsTheProgram) {
    for (const int under : {kBuildStarted, kCSourceWritten}) {
        const std::string moment = under == kBuildStarted ? "compile of 20,000 networks, as it starts"
                                                          : "compile of 20,000 networks, its toolchain running";
        SCOPED_TRACE(moment);
        DrivenProgram program(20000);
        ASSERT_TRUE(program.Starts());
        program.driver.PressKeys(QStringLiteral("Ctrl+B"));
        ASSERT_TRUE(program.Output(under));
        ASSERT_FALSE(program.driver.Values(QStringLiteral("output")).contains(ProgramText(kBuildEnded)));
        program.EndsOnSigterm(moment);
        ASSERT_FALSE(HasFatalFailure());
        const QString buildFolder = QFileInfo(program.BuildFile(QString())).path();
        EXPECT_TRUE(ProcessEventsUntil([&] { return !ProcessWorksIn(buildFolder); }, FrameDriverLink::kGuard))
            << "a tool still runs";
        EXPECT_FALSE(QFile::exists(program.BuildFile(QStringLiteral(".c"))));
        EXPECT_FALSE(QFile::exists(program.BuildFile(QStringLiteral(".bin"))));
        EXPECT_FALSE(QFile::exists(program.BuildFile(QStringLiteral(".szd"))));
    }
}

// The program with the simulated PLC on 127.0.0.1, named in the copy's "comm.config".
struct ProgramWithPlc {
    explicit ProgramWithPlc(const plcsim::PlcState& plc = plcsim::PlcState{})
        : folder(program.copy.Folder()), link(SimulatedPlcLink::Kind::Tcp, plc, SimulatedPlcLink::Folder::Current) {}

    DrivenProgram program;
    ProgramFolder::ScopedOverride folder;
    SimulatedPlcLink link;
};

TEST(ProgramTermination, SigtermEndsTheProgramWhileItMonitors) {
    ProgramWithPlc withPlc;
    DrivenProgram& program = withPlc.program;
    ASSERT_TRUE(program.Starts());
    ASSERT_TRUE(program.Choose(QStringLiteral("Alt+L"), kStartMonitor));
    const QString offline = ProgramText(kOffline);
    ASSERT_TRUE(program.driver.ReportUntil([&] {
        const QString status = program.driver.Value(QStringLiteral("status"));
        return !status.isEmpty() && !status.split(u'|').contains(offline);
    })) << "the monitor never reported the PLC";
    program.EndsOnSigterm("monitoring");
}

// At each prompt of an upload: the file to save it as, the password, the question whether to open it.
TEST(ProgramTermination, SigtermEndsTheProgramAtEachPromptOfAnUpload) {
    // The PLC keeps the archive of a project of its own, packed by the program folder's archiver.
    QByteArray archive;
    {
        ProgramCopy kept;
        kept.LinkProgramFiles();
        const ProgramFolder::ScopedOverride folder(kept.Folder());
        const QString project = kept.File(QStringLiteral("kept.szp"));
        WriteNewProjectFile(kept.Folder(), project, kQx3_16MR);
        CBuildRedir runner;
        PackageSlot slot;
        ASSERT_TRUE(ProjectArchive(runner).Append(project, archive, slot));
    }
    for (int prompt = 0; prompt < 3; ++prompt) {
        const char* names[] = {"upload, its file dialog", "upload, its password", "upload, its open question"};
        SCOPED_TRACE(names[prompt]);
        ProgramWithPlc withPlc(plcsim::PlcState::uploadable(archive, "592613"));
        DrivenProgram& program = withPlc.program;
        ASSERT_TRUE(program.Starts());
        ASSERT_TRUE(program.Choose(QStringLiteral("Alt+L"), kUpload));
        ASSERT_TRUE(program.ModalUp()) << "no loader";
        const QString loader = program.Modal();
        ASSERT_TRUE(program.driver.TabToAndPress(kLoaderStart));
        ASSERT_TRUE(program.driver.ReportUntil([&] { return program.Modal() != loader; })) << "no file dialog";
        if (prompt >= 1) {
            program.driver.Type(program.copy.File(QStringLiteral("work/uploaded.szp")));
            program.driver.PressKeys(QStringLiteral("Return"));
            const QString files = program.Modal();
            ASSERT_TRUE(program.driver.ReportUntil([&] {
                return !program.Modal().isEmpty() && program.Modal() != files && program.Modal() != loader;
            })) << "no password prompt";
        }
        if (prompt >= 2) {
            const QString password = program.Modal();
            program.driver.Type(QStringLiteral("592613"));
            program.driver.PressKeys(QStringLiteral("Return"));
            ASSERT_TRUE(program.driver.ReportUntil([&] {
                return !program.Modal().isEmpty() && program.Modal() != password && program.Modal() != loader;
            })) << "no question";
        }
        std::cout << "[ prompt   ] " << program.Modal().toStdString() << std::endl;
        program.EndsOnSigterm(names[prompt]);
    }
}

// A download under way runs to its end when SIGTERM comes: every section reaches the PLC, the question whether to
// start it is answered No, and the program ends.
TEST(ProgramTermination, ADownloadUnderWayIsFinishedBeforeTheProgramEnds) {
    ProgramWithPlc withPlc;
    DrivenProgram& program = withPlc.program;
    plcsim::Simulator& plc = withPlc.link.Sim();
    ASSERT_TRUE(program.Starts());
    program.driver.PressKeys(QStringLiteral("Ctrl+B"));
    ASSERT_TRUE(program.Output(kBuildEnded));
    const std::optional<PackageHeader> header =
        PackageHeader::FromBytes(program.Read(program.BuildFile(QStringLiteral(".szd"))));
    ASSERT_TRUE(header.has_value()) << "no package";
    // The PLC runs the packaged system already, so that the download sends no firmware and waits for no restart.
    plc.update([&](plcsim::PlcState& state) {
        state.systemVersion = uint16_t((*header)[PackageHeader::SystemFirmwareA].Version & 0xFFFF);
    });
    // The PLC holds back its answer to the program image's second block until the test lets it go.
    plc.addFault(plcsim::FaultKind::Hold, plcsim::FaultTarget::block(kDownloadBlockCommand, 1));
    ASSERT_TRUE(program.Choose(QStringLiteral("Alt+L"), kDownload));
    ASSERT_TRUE(program.ModalUp()) << "no loader";
    ASSERT_TRUE(program.driver.TabToAndPress(kLoaderStart));
    ASSERT_TRUE(ProcessEventsUntil([&] { return plc.heldReplies() > 0; }, FrameDriverLink::kGuard))
        << "the download never started";

    const QByteArray saved = program.Read(program.driven.project);
    const qint64 took = EndsAfterTheHeldDownload(program.driver, program.process, plc);
    ASSERT_GE(took, 0) << "the program did not wait for the download, or did not end after it";
    std::cout << "[ figure   ] SIGTERM during a download: the program ended " << took
              << " ms after the PLC answered again" << std::endl;
    EXPECT_EQ(program.process.exitCode(), 0) << program.process.readAllStandardError().toStdString();
    EXPECT_EQ(program.Read(program.driven.project), saved);
    const plcsim::PlcState state = plc.state();
    EXPECT_NE(state.section(11), nullptr) << "no program image arrived";
    EXPECT_NE(state.section(12), nullptr) << "no configuration arrived";
    // No to the question whether to start the PLC.
    EXPECT_EQ(state.runState, 1);
}

} // namespace
