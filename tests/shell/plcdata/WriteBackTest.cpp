/*
 * Checks the write-back command against a simulated PLC over each link kind. Each run writes a CSV
 * file, queues the file dialog, progress dialog and message-box answers on m_prompts, then calls
 * OnWritePlcUserData. The result is read back from the shown messages, the simulator's request log
 * and its registers and coils. The TCP-only suite adds input refusals, reading limits, a link that
 * fails to open, faults on single writes, and slow replies.
 */
#include "shell/FrameLink.h"
#include "shell/PlcDataCommands.h"
#include "tests/comm/plcdata/PlcDataFixture.h"

#include <QFile>
#include <QWidget>

namespace {

using Kind = SimulatedPlcLink::Kind;
using plcsim::FaultKind;
using plcsim::FaultTarget;

class WriteBackTest : public PlcDataTest {
protected:
    // The file is truncated on each call. The QFile closes when it leaves scope, so the content is
    // on disk before the caller opens the path.
    QString WriteFile(const QByteArray& content) {
        const QString path = FilePath(QStringLiteral("values.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    // Runs 33113 on the file, answering `messages` boxes.
    void WriteBack(const QByteArray& content, int messages, bool progress = true) {
        // Answers are queued in the order the command shows them: the file dialog, then the
        // progress dialog, then the message boxes. Callers pass progress = false for runs expected
        // to end before any write.
        m_prompts.AnswerFileDialog(WriteFile(content));
        if (progress)
            m_prompts.AnswerDialog(IDOK);
        for (int i = 0; i < messages; ++i)
            m_prompts.AnswerMessageBox(IDOK);
        commands.OnWritePlcUserData();
    }

    QWidget frame;
    PlcDataCommands commands{frame, project, m_resources};
};

TEST_P(WriteBackTest, WritesEachRowWithItsFunction) {
    // Runs once with CRLF and once with LF line ends; the last row has no terminator either way.
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n")}) {
        // Only requests logged after this pass are counted, and of those only Modbus ones.
        const int logged = link.Sim().log().size();
        WriteBack("M10,1" + end + "C205,-2" + end + "X3,1" + end + "D7,-3" + end + "S4,0", 1);
        EXPECT_EQ(Messages().last(), Text(834));
        QList<plcsim::LoggedRequest> writes;
        for (const plcsim::LoggedRequest& request : link.Sim().log().entries().mid(logged))
            if (request.modbus)
                writes << request;
        const struct {
            int function;
            int address;
            QByteArray data; // after address: value or quantity, count and registers
        } expected[] = {
            {5, 2010, QByteArray::fromHex("ff00")},
            {16, 9705, QByteArray::fromHex("000204fffeffff")},
            {6, 7, QByteArray::fromHex("fffd")},
            {5, 6004, QByteArray::fromHex("0000")},
        };
        ASSERT_EQ(writes.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(writes[i].code, expected[i].function) << i;
            EXPECT_EQ(writes[i].address, expected[i].address) << i;
            // Compares the raw request bytes from offset 4 for the length of the expected data.
            EXPECT_EQ(writes[i].raw.mid(4, expected[i].data.size()).toHex(), expected[i].data.toHex()) << i;
        }
        EXPECT_TRUE(Coil(2010));
        EXPECT_EQ(Counter32(9705), -2);
        // The counter beside it keeps its value.
        EXPECT_EQ(Counter32(9706), 206 * 100003 - 24000000);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, WriteBackTest, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });

// A separate subclass so the tests below are instantiated with the Tcp link only.
class WriteBackOnTcpTest : public WriteBackTest {};

TEST_P(WriteBackOnTcpTest, RefusalsComeBeforeAnyConnection) {
    // D9999 is refused before anything is written. This run shows two messages and no progress
    // dialog.
    WriteBack("M10,1\r\nD9999,5\r\nM11,1\r\n", 2, false);
    EXPECT_EQ(Messages(), (QStringList{Text(830), Text(726)}));
    WriteBack("D1,12a\nD2,70000\nD3,5\n", 3);
    // The bad value is quoted in its message, and only D3 of that file reaches the PLC, as one
    // function-6 request.
    EXPECT_EQ(Messages().mid(2), (QStringList{Text(836) + "'12a'", Text(836) + "'70000'", Text(834)}));
    EXPECT_EQ(ModbusRequests(6).size(), 1);
    EXPECT_EQ(Register(3), 5);
    WriteBack("X1,1\r\n", 1, false);
    EXPECT_EQ(Messages().last(), Text(835));
    // One connection across the three runs: only the middle run, which wrote D3, opened the link.
    EXPECT_EQ(link.Sim().tcpConnections(), 1);
}

TEST_P(WriteBackOnTcpTest, AFilePastAReadingLimitIsRefusedWithTheLimitNamedBeforeAnyConnection) {
    const struct {
        const char* name;
        QByteArray text;
        qint64 size; // the file's size when larger than the text, as a hole
        QString message;
    } cases[] = {
        {"a line of more than 64 KiB", "D1,5\r\n" + QByteArray(65'537, '1') + "\r\n", 0, Text(986).arg(2).arg(65'536)},
        {"more than 1,048,576 lines", QByteArray(1'048'577, '\n'), 0, Text(987).arg(1'048'576)},
        {"more than 64 MiB", "D1,5\r\n", (qint64(64) << 20) + 1, Text(985).arg(64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(c.text);
        if (c.size > 0) {
            // resize extends the short text with a hole up to the test size.
            ASSERT_TRUE(QFile(path).resize(c.size));
        }
        const qsizetype shown = Messages().size();
        m_prompts.AnswerFileDialog(path);
        m_prompts.AnswerMessageBox(IDOK);
        m_prompts.AnswerMessageBox(IDOK);
        commands.OnWritePlcUserData();
        EXPECT_EQ(Messages().mid(shown), (QStringList{c.message, Text(726)}));
    }
    // None of the three files opened a TCP connection.
    EXPECT_EQ(link.Sim().tcpConnections(), 0);
}

TEST_P(WriteBackOnTcpTest, ALinkThatDoesNotOpenIsToldAndTriedAgainNextTime) {
    EXPECT_EQ(FrameLink::FailureText(CCommConfig::kUsb), Text(772) + "USB");
    EXPECT_EQ(FrameLink::FailureText(CCommConfig::kEthernet), Text(846) + Text(772));
    link.SetOpens(false);
    // With no open there is no progress dialog, and the only message is the link's failure text.
    WriteBack("D1,1\r\n", 1, false);
    EXPECT_EQ(Messages(), QStringList{Text(846) + Text(772)});
    link.SetOpens(true);
    // The same file on the next run opens the link and writes D1.
    WriteBack("D1,1\r\n", 1);
    EXPECT_EQ(Messages().last(), Text(834));
    EXPECT_EQ(Register(1), 1);
}

TEST_P(WriteBackOnTcpTest, AFailingWriteEndsTheRunAndLeavesTheMonitorOff) {
    // A late reply among the faults: the run waits with the short time-outs.
    link.UseShortTimeOut();
    // The command's timings are shortened along with the link's, so the late-reply fault ends
    // within the test.
    commands.SetTimings(SimulatedPlcLink::ShortTimings());
    const struct {
        FaultKind kind;
        int value;
    } faults[] = {{FaultKind::Drop, 0},
                  {FaultKind::BadChecksum, 0},
                  {FaultKind::ModbusException, 2},
                  {FaultKind::WrongEcho, 0},
                  {FaultKind::Delay, SimulatedPlcLink::kLateReplyMs}};
    for (const auto& fault : faults) {
        for (const int position : {0, 2, 4}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(fault.kind)) + " at " + std::to_string(position));
            link.Sim().update([](plcsim::PlcState& state) {
                // D0 to D4 are reset to 0 before each case, so the checks below see only this
                // run's writes.
                for (int n = 0; n < 5; ++n)
                    state.modbus.setReg(plcsim::ModbusTables::HoldingRegisters, n, 0);
            });
            link.Sim().clearFaults();
            // The monitor is running before the write, and the check afterwards shows the failure
            // left it stopped.
            ASSERT_TRUE(monitor->StartMonitor());
            ASSERT_TRUE(WaitFor([&] { return monitor->IsRunning(); }));
            link.Sim().addFault(plcsim::Fault{fault.kind, FaultTarget::modbus(6), 1, fault.value, position});
            const int shown = static_cast<int>(Messages().size());
            WriteBack("D0,11\r\nD1,12\r\nD2,13\r\nD3,14\r\nD4,15\r\n", 1);
            EXPECT_EQ(Messages().mid(shown), QStringList{Text(839)});
            EXPECT_FALSE(monitor->IsRunning());
            // Rows before the fault position have landed (D0 = 11 … ), and rows after it have not.
            // With position 2, D0 = 11 and D1 = 12, while D3 and D4 stay 0; D2 itself is not
            // checked.
            for (int n = 0; n < position; ++n)
                EXPECT_EQ(Register(n), 11 + n) << "D" << n;
            for (int n = position + 1; n < 5; ++n)
                EXPECT_EQ(Register(n), 0) << "D" << n;
        }
    }
}

TEST_P(WriteBackOnTcpTest, RepliesDelayedASecondNeverHoldTheGuiThread) {
    // Every request's reply is delayed by 1000 ms, yet the run still ends with one message and D1
    // holding 7.
    link.Sim().addFault(plcsim::Fault{FaultKind::Delay, FaultTarget::any(), 0, 1000});
    WriteBack("D1,7\r\n", 1);
    EXPECT_EQ(Messages(), QStringList{Text(834)});
    EXPECT_EQ(Register(1), 7);
}

INSTANTIATE_TEST_SUITE_P(Tcp, WriteBackOnTcpTest, ::testing::Values(Kind::Tcp),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
