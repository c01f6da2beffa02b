// The PLC links take turns: a data tool started while the monitor polls opens its link only after the monitor's
// is closed. Round after round on the pseudo-terminal, on the fake USB link (a claim of the device is exclusive)
// and on a PLC that takes one TCP client at a time; the monitor watches eight registers and answers late, so
// the tool comes while one of its requests is under way.
#include "comm/dialogs/CPLCUsrDataReadDlg.h"
#include "shell/PlcDataCommands.h"
#include "tests/comm/plcdata/PlcDataFixture.h"

#include <QFile>
#include <QWidget>

namespace {

using Kind = SimulatedPlcLink::Kind;

constexpr int kRounds = 200;
constexpr int kWatchedRegisters = 8;
// The first watched register; the tools work on D0 and D1.
constexpr int kFirstWatched = 100;
constexpr int kReplyDelayMs = 5;
const std::array<int, 10> kReadEdits{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
const QStringList kD0ToD1{"0", "0", "0", "0", "0", "0", "200", "200", "0", "1"};

class LinkTurnsTest : public PlcDataTest {
protected:
    void SetUp() override {
        PlcDataTest::SetUp();
        link.Sim().update([](plcsim::PlcState& state) { state.oneTcpClient = true; });
        link.Sim().addFault(plcsim::FaultKind::Delay, plcsim::FaultTarget::any(), 0, kReplyDelayMs);
    }

    // Monitoring on, as the start command turns it on (or as the tool of the last round turned it on again),
    // with eight registers watched as a watch grid asks for them.
    bool Monitoring() {
        // A start already under way refuses another.
        if (!monitor->IsRunning())
            monitor->StartMonitor();
        if (!WaitFor([&] { return monitor->IsRunning(); }))
            return false;
        for (int n = 0; n < kWatchedRegisters; ++n) {
            CModAddr element = UserDataElement::Make(UserDataArea::D, kFirstWatched + n)->element;
            monitor->WatchElement(element);
        }
        return true;
    }
    // The read tool (33112) on D0 and D1 into `path`.
    void Read(const QString& path) {
        m_prompts.DriveDialog([](QDialog& dialog) { EnterRanges(dialog, kReadEdits, kD0ToD1); });
        m_prompts.AnswerFileDialog(path);
        m_prompts.AnswerDialog(IDOK);
        m_prompts.AnswerMessageBox(IDOK);
        commands.OnReadPlcUserData();
    }
    // The write-back (33113) of `content`.
    void WriteBack(const QByteArray& content) {
        const QString path = FilePath(QStringLiteral("values.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        m_prompts.AnswerFileDialog(path);
        m_prompts.AnswerDialog(IDOK);
        m_prompts.AnswerMessageBox(IDOK);
        commands.OnWritePlcUserData();
    }
    // No link of the program was refused or had a request crossing another's.
    void ExpectOneLinkAtATime() {
        EXPECT_EQ(link.Sim().refusedTcpClients(), 0);
        EXPECT_EQ(link.Sim().usb().refusedClaims(), 0);
        EXPECT_EQ(link.Sim().maxOutstanding(), 1);
    }

    QWidget frame;
    PlcDataCommands commands{frame, project, m_resources};
};

TEST_P(LinkTurnsTest, MonitoringThenTheReadTool) {
    const QString path = FilePath(QStringLiteral("data.csv"));
    const QByteArray expected = ExpectedLine(UserDataArea::D, 0) + ExpectedLine(UserDataArea::D, 1);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Monitoring());
        const qsizetype shown = Messages().size();
        Read(path);
        ASSERT_EQ(Messages().mid(shown), QStringList{Text(831)});
        ASSERT_EQ(ReadFile(path), expected);
    }
    ExpectOneLinkAtATime();
}

TEST_P(LinkTurnsTest, MonitoringThenTheWriteBack) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Monitoring());
        const qsizetype shown = Messages().size();
        WriteBack("D0," + QByteArray::number(round) + "\r\nM1," + QByteArray::number(round % 2) + "\r\n");
        ASSERT_EQ(Messages().mid(shown), QStringList{Text(834)});
        ASSERT_EQ(Register(0), round);
        ASSERT_EQ(Coil(2001), round % 2 == 1);
    }
    ExpectOneLinkAtATime();
}

INSTANTIATE_TEST_SUITE_P(Links, LinkTurnsTest, ::testing::Values(Kind::Pty, Kind::Usb, Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
