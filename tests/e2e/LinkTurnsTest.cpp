// One user of the PLC link at a time. Every user of the PLC other than the online monitor takes its turn beside
// it, whatever the monitor is doing when the user asks: off, checking the PLC after a start, carrying a run or a
// stop order, monitoring, or stopping. A cell of the table runs the user's command as a user runs it (from the
// menu; while stopping, queued behind the stop as the build's and the lost link's commands are), with the monitor
// caught in the middle of one of its requests: the simulated PLC holds that reply back until the window shows
// that it waits. A cell passes when the simulated PLC counted no collision (a second TCP client, a second USB
// claim, a request on the pseudo-terminal while a reply was still due), the user's work succeeded without a
// failure message, and monitoring is on or off as the user's command leaves it.
// TESSARO_LINK_TURN_ROUNDS sets the rounds of every cell (3 when unset, 1 in the sanitizer build); the figures of
// each cell are printed.
#include "codegen/CBuildRedir.h"
#include "codegen/ProjectArchive.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"
#include "shell/DownloadFiles.h"
#include "tests/comm/loader/LoaderPackage.h"
#include "tests/e2e/LinkTurnsFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/UserInput.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdio>
#include <map>

namespace {

using Kind = SimulatedPlcLink::Kind;
using Tables = plcsim::ModbusTables;

enum class User { Read, Clear, WriteBack, Information, Run, Stop, Upload, Download, Firmware };
enum class Doing { Off, StartCheck, RunOrder, StopOrder, Monitoring, Stopping };

struct UserRow {
    User user;
    const char* name;
    unsigned command;
    // Monitoring goes on after the user's work when it was on before (else it stays off).
    bool keepsMonitoring;
};
const UserRow kUsers[] = {
    {User::Read, "read", 33112, true},
    {User::Clear, "clear", 33116, true},
    {User::WriteBack, "write-back", 33113, true},
    {User::Information, "information", 33143, false},
    {User::Run, "run", 32874, true},
    {User::Stop, "stop", 32876, true},
    {User::Upload, "upload", 32871, true},
    {User::Download, "download", 32868, true},
    {User::Firmware, "firmware", 32868, true},
};

struct DoingColumn {
    Doing doing;
    const char* name;
};
const DoingColumn kDoings[] = {{Doing::Off, "off"},
                               {Doing::StartCheck, "start check"},
                               {Doing::RunOrder, "run order"},
                               {Doing::StopOrder, "stop order"},
                               {Doing::Monitoring, "monitoring"},
                               {Doing::Stopping, "stopping"}};

#ifndef TESSARO_LINK_TURN_DEFAULT_ROUNDS
#define TESSARO_LINK_TURN_DEFAULT_ROUNDS 3
#endif
constexpr int kDefaultRounds = TESSARO_LINK_TURN_DEFAULT_ROUNDS;
constexpr int kReadDone = 831;
constexpr int kClearDone = 837;
constexpr int kWriteBackDone = 834;
constexpr int kUploadDone = 635;
constexpr int kPlcRunningQuestion = 794;
constexpr int kDownloadDone = 795;
constexpr int kLoaderStart = 1247;
constexpr int kPasswordField = 1292;
constexpr int kRunCode = 3;
constexpr int kStopCode = 2;
constexpr int kInfoCode = 1;
constexpr int kProgramSection = 11;
constexpr int kSystemSection = 1;
constexpr uint16_t kSystemVersion = LoaderPackage::kSystemVersionA;
const QString kPassword = QStringLiteral("592613");

// The PLC data the tools work on: C200, C201, D0 and D1, and M1 for the write-back.
constexpr int kC200 = 9700;
constexpr int kM1 = 2001;
const std::array<int, 10> kReadEdits{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
const std::array<int, 10> kClearEdits{1318, 1323, 1319, 1324, 1321, 1335, 1320, 1336, 1337, 1338};
const QStringList kRanges{"0", "0", "0", "0", "0", "0", "200", "201", "0", "1"};
const QByteArray kReadLines = "C200,-70000\r\nC201,123456\r\nD0,11\r\nD1,-12\r\n";

int Rounds() {
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("TESSARO_LINK_TURN_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : kDefaultRounds;
}

struct Figures {
    int rounds = 0;
    int collisions = 0;
    int failures = 0;
    qint64 milliseconds = 0;
};

class LinkTurnsTest : public LinkTurnsFixture {
protected:
    void SetUp() override {
        LinkTurnsFixture::SetUp();
        if (HasFatalFailure())
            return;
        PackageSlot slot;
        CBuildRedir runner;
        ASSERT_TRUE(ProjectArchive(runner).Append(Frame().GetDocument().GetPath(), m_archive, slot));
        Sim().update([](plcsim::PlcState& s) { s.oneTcpClient = true; });
        prompts.AnswerOtherMessageBoxes([this](const MessageBoxRequest& request) { return Answer(request); });
    }

    QByteArray m_archive;

    QString Text(int id) const { return PromptPort::LoadString(id); }
    // As a user who goes on: stops a running PLC for the download, starts none afterwards, opens no uploaded
    // project.
    int Answer(const MessageBoxRequest& request) const {
        if (request.text == Text(kPlcRunningQuestion))
            return IDYES;
        if (request.text == Text(kDownloadDone) || request.text.startsWith(UploadDonePrefix()))
            return IDNO;
        return IDOK;
    }
    QString UploadDonePrefix() const { return Text(kUploadDone).section(QStringLiteral("%s"), 0, 0); }

    // The PLC as each cell finds it: stopped, its system current, the project stored for upload (a download of
    // an earlier cell replaced it), the data the tools work on.
    void ResetPlc() {
        Sim().clearFaults();
        Sim().releaseHeldReplies();
        Sim().update([this](plcsim::PlcState& s) {
            s.archive = m_archive;
            s.uploadAllowed = true;
            s.uploadPassword = kPassword.toLatin1();
            s.mode = 1;
            s.runState = 1;
            s.systemVersion = kSystemVersion;
            s.modbus.setCounter32(kC200, -70000);
            s.modbus.setCounter32(kC200 + 1, 123456);
            s.modbus.setReg(Tables::HoldingRegisters, 0, 11);
            s.modbus.setReg(Tables::HoldingRegisters, 1, static_cast<uint16_t>(-12));
            s.modbus.setBit(Tables::Coils, kM1, false);
        });
    }

    int Count(int code) {
        int count = 0;
        for (const plcsim::LoggedRequest& request : Sim().log().entries())
            count += !request.modbus && request.code == code ? 1 : 0;
        return count;
    }
    int Sections(int type) {
        int count = 0;
        for (const plcsim::ReceivedSection& section : Sim().state().sections)
            count += section.type == type ? 1 : 0;
        return count;
    }

    // The monitor busy with one of its requests, its reply held back.
    bool Arrange(Doing doing) {
        switch (doing) {
        case Doing::Off:
            return true;
        case Doing::StartCheck:
            return HoldNextRequest(kInfoCode, [&] { EXPECT_TRUE(app.ClickMenuCommand(kStartMonitor)); });
        case Doing::RunOrder:
            return HoldNextRequest(kRunCode, [&] { EXPECT_TRUE(app.ClickMenuCommand(kRunPlc)); });
        case Doing::StopOrder:
            return HoldNextRequest(kStopCode, [&] { EXPECT_TRUE(app.ClickMenuCommand(kStopPlc)); });
        case Doing::Monitoring:
        case Doing::Stopping:
            return StartMonitoring() && HoldNextRequest(-1, [] {});
        }
        return false;
    }

    // A package newer than the project, so the download opens the loader on it at once. The PLC restarts within
    // two seconds after a system update.
    void WritePackage() {
        const DownloadFiles files = DownloadFiles::Of(Frame().GetDocument());
        QDir().mkpath(QFileInfo(files.packagePath).path());
        LoaderPackage package;
        package.SetDevice(kModelId, 1, 2);
        package.Write(files.packagePath);
        QFile file(files.packagePath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QFileInfo(files.projectFilePath).lastModified().addSecs(5),
                                     QFileDevice::FileModificationTime));
    }

    static void FillRanges(QDialog& dialog, const std::array<int, 10>& edits) {
        for (std::size_t i = 0; i < edits.size(); ++i)
            RoadDialog::Type(dialog, edits[i], kRanges[static_cast<qsizetype>(i)]);
        RoadDialog::Press(dialog, IDOK);
    }
    static void RunLoaderRoad(QDialog& loader) {
        auto* start = loader.findChild<QPushButton*>(QStringLiteral("c%1").arg(kLoaderStart));
        ASSERT_NE(start, nullptr);
        UserInput::Click(UserInput::ScreenPoint(*start));
        EXPECT_TRUE(ProcessEventsUntil([&] { return !loader.isVisible() || start->isEnabled(); }))
            << "the loader's road never ended";
    }

    // Scripts the prompts of the user's command and returns whether its work is done and has done what it should,
    // given the messages shown meanwhile.
    std::function<bool(const QStringList&)> Script(User user, Doing doing, int cell) {
        switch (user) {
        case User::Read: {
            const QString path = folder.WorkPath(QStringLiteral("data-%1.csv").arg(cell));
            prompts.DriveDialog([](QDialog& tool) { FillRanges(tool, kReadEdits); });
            prompts.AnswerFileDialog(path);
            prompts.AnswerDialog(IDOK);
            return [this, path](const QStringList& shown) {
                return shown.contains(Text(kReadDone)) && ReadFileBytes(path) == kReadLines;
            };
        }
        case User::Clear:
            prompts.DriveDialog([](QDialog& tool) { FillRanges(tool, kClearEdits); });
            prompts.AnswerDialog(IDOK);
            return [this](const QStringList& shown) {
                const plcsim::PlcState s = Sim().state();
                return shown.contains(Text(kClearDone)) && s.modbus.counter32(kC200) == 0 &&
                       s.modbus.counter32(kC200 + 1) == 0 && s.modbus.reg(Tables::HoldingRegisters, 0) == 0 &&
                       s.modbus.reg(Tables::HoldingRegisters, 1) == 0;
            };
        case User::WriteBack: {
            const QString path = folder.WorkPath(QStringLiteral("values-%1.csv").arg(cell));
            WriteFileBytes(path,
                           "D0," + QByteArray::number(cell) + "\r\nC201,-" + QByteArray::number(cell) + "\r\nM1,1\r\n");
            prompts.AnswerFileDialog(path);
            prompts.AnswerDialog(IDOK);
            return [this, cell](const QStringList& shown) {
                const plcsim::PlcState s = Sim().state();
                return shown.contains(Text(kWriteBackDone)) && s.modbus.reg(Tables::HoldingRegisters, 0) == cell &&
                       s.modbus.counter32(kC200 + 1) == -cell && s.modbus.counter32(kC200) == -70000 &&
                       s.modbus.bit(Tables::Coils, kM1);
            };
        }
        case User::Information:
            return [](const QStringList& shown) { return shown.contains(QStringLiteral("主版本号:100\n")); };
        case User::Run:
        case User::Stop: {
            const bool run = user == User::Run;
            const int code = run ? kRunCode : kStopCode;
            if (!run && doing != Doing::RunOrder && doing != Doing::StopOrder)
                Sim().update([](plcsim::PlcState& s) { s.runState = 0; });
            // The order arranged before this one has already come.
            const int expected = Count(code) + 1;
            return [this, run, code, expected](const QStringList&) {
                return Count(code) == expected && Sim().state().runState == (run ? 0 : 1);
            };
        }
        case User::Upload: {
            const QString target = folder.WorkPath(QStringLiteral("uploaded-%1.szp").arg(cell));
            prompts.DriveDialog(RunLoaderRoad);
            prompts.AnswerFileDialog(target);
            prompts.DriveDialog([](QDialog& prompt) {
                RoadDialog::Type(prompt, kPasswordField, kPassword);
                RoadDialog::Press(prompt, IDOK);
            });
            return [this, target](const QStringList& shown) {
                return QFileInfo(target).isFile() && !shown.filter(UploadDonePrefix()).isEmpty();
            };
        }
        case User::Download:
        case User::Firmware: {
            const bool firmware = user == User::Firmware;
            WritePackage();
            if (firmware)
                Sim().update([](plcsim::PlcState& s) { s.systemVersion = kSystemVersion - 1; });
            prompts.DriveDialog(RunLoaderRoad);
            const int section = firmware ? kSystemSection : kProgramSection;
            const int expected = Sections(section) + 1;
            return [this, section, expected](const QStringList& shown) {
                return shown.contains(Text(kDownloadDone)) && Sections(section) == expected;
            };
        }
        }
        return {};
    }

    // One cell: false when it failed.
    bool Cell(const UserRow& row, Doing doing, int cell) {
        ResetPlc();
        const qsizetype shownBefore = prompts.Shown().size();
        if (!Arrange(doing)) {
            ADD_FAILURE() << "the monitor could not be caught in a request";
            return false;
        }
        const auto done = Script(row.user, doing, cell);
        if (doing == Doing::Stopping) {
            // Queued behind the stop, so the user's command comes while the stop waits for the monitor.
            Frame().PostFrameCommand(kStopMonitor);
            Frame().PostFrameCommand(row.command);
        } else {
            EXPECT_TRUE(app.ClickMenuCommand(row.command)) << "no enabled entry";
            // The reply the monitor waits for comes now, whether or not the command waited for it.
            Sim().releaseHeldReplies();
        }
        const bool succeeded = ProcessEventsUntil([&] { return done(MessagesFrom(shownBefore)); });
        Sim().clearFaults();
        Sim().releaseHeldReplies();
        EXPECT_TRUE(succeeded) << "the work did not succeed; messages: "
                               << MessagesFrom(shownBefore).join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(prompts.Unanswered(), 0) << "prompts that never came";

        const bool wasOn = doing == Doing::StartCheck || doing == Doing::Monitoring;
        EXPECT_TRUE(ProcessEventsUntil([&] { return !StartUnderWay(); }));
        const bool monitoringAsExpected = Monitor().IsRunning() == (row.keepsMonitoring && wasOn);
        EXPECT_TRUE(monitoringAsExpected) << "monitoring " << (Monitor().IsRunning() ? "on" : "off");

        // The PLC information takes the next turn: it stops monitoring once whatever the monitor was doing has
        // ended and answered.
        EXPECT_TRUE(app.ClickMenuCommand(kPlcInformation));
        EXPECT_FALSE(Monitor().IsRunning());
        const QStringList unexpected = Unexpected(row.user, MessagesFrom(shownBefore));
        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral(" | ")).toStdString();
        return succeeded && monitoringAsExpected && unexpected.isEmpty() && prompts.Unanswered() == 0;
    }

    // Messages that tell of a failure: all but the successes and questions of the user's road and the PLC
    // information that ends each cell.
    QStringList Unexpected(User user, const QStringList& shown) const {
        QStringList expected{QStringLiteral("主版本号:100\n")};
        switch (user) {
        case User::Read:
            expected << Text(kReadDone);
            break;
        case User::Clear:
            expected << Text(kClearDone);
            break;
        case User::WriteBack:
            expected << Text(kWriteBackDone);
            break;
        case User::Download:
        case User::Firmware:
            expected << Text(kPlcRunningQuestion) << Text(kDownloadDone);
            break;
        default:
            break;
        }
        QStringList unexpected;
        for (const QString& text : shown)
            if (!expected.contains(text) && !(user == User::Upload && text.startsWith(UploadDonePrefix())))
                unexpected << text;
        return unexpected;
    }
};

TEST_P(LinkTurnsTest, EveryUserTakesItsTurnWhateverTheMonitorDoes) {
    const int rounds = Rounds();
    std::map<std::pair<int, int>, Figures> figures;
    int cell = 0;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t u = 0; u < std::size(kUsers); ++u) {
            for (std::size_t d = 0; d < std::size(kDoings); ++d) {
                const UserRow& row = kUsers[u];
                SCOPED_TRACE(testing::Message()
                             << "round " << round << ", " << row.name << " while " << kDoings[d].name);
                Figures& counted = figures[{static_cast<int>(u), static_cast<int>(d)}];
                const int collisionsBefore = Sim().collisions().total();
                QElapsedTimer clock;
                clock.start();
                const bool passed = Cell(row, kDoings[d].doing, ++cell);
                counted.milliseconds += clock.elapsed();
                const int collisions = Sim().collisions().total() - collisionsBefore;
                EXPECT_EQ(collisions, 0);
                ++counted.rounds;
                counted.collisions += collisions;
                counted.failures += passed ? 0 : 1;
            }
        }
    }
    std::printf("%-12s %-12s %7s %11s %9s %9s\n", "user", "monitor", "rounds", "collisions", "failures", "ms/round");
    for (const auto& [at, counted] : figures)
        std::printf("%-12s %-12s %7d %11d %9d %9lld\n", kUsers[at.first].name, kDoings[at.second].name, counted.rounds,
                    counted.collisions, counted.failures,
                    static_cast<long long>(counted.milliseconds / counted.rounds));
    const plcsim::Simulator::Collisions total = Sim().collisions();
    std::printf("collisions: %d TCP clients, %d USB claims, %d pseudo-terminal requests\n", total.tcpClients,
                total.usbClaims, total.ptyRequests);
    EXPECT_EQ(total.total(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkTurnsTest, ::testing::Values(Kind::Pty, Kind::Usb, Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
