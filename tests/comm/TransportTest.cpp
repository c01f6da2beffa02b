// The links against the simulated PLC: opening and failing to open, time-outs, damaged, split and
// oversized replies, and a dropped connection.
#include "comm/CCommEthernet.h"
#include "comm/CCommSerial.h"
#include "comm/CCommUsb.h"
#include "comm/CreateTransport.h"
#include "comm/SerialLineFormat.h"
#include "project/CModAddr.h"
#include "tests/comm/SimulatedPlcLink.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

namespace {

// Each test gets a fresh link of the kind under test. Members are built in declaration order, so
// `link` and its "comm.config" exist before `tool`, and the tests read the settings through
// link.Settings() when they connect.
class Transport : public ::testing::TestWithParam<Kind> {
protected:
    Transport() = default;
    // Lets a derived fixture hand the tool its own connection timings, while `link` still comes
    // from its default member initializer with GetParam().
    explicit Transport(const CommTimings& timings) : tool(timings) {}

    SimulatedPlcLink link{GetParam()};
    CQVCommTool tool;
    PlcInfo info;
};

// Replies that do not come, or not whole, within the wait (a serial line waits out what it cannot use): the
// short time-outs.
class TransportTimeOuts : public Transport {
protected:
    // The short timings go to the tool and the short time-out goes into "comm.config" before any
    // test body runs. Every Connect in these tests therefore reads 1000 ms, and a held-back reply
    // misses the wait.
    TransportTimeOuts() : Transport(SimulatedPlcLink::ShortTimings()) { link.UseShortTimeOut(); }
};

} // namespace

TEST_P(Transport, CreatesTheLinkOfTheConnectionType) {
    const CCommConfig settings = link.Settings();
    const std::unique_ptr<CCommBase> transport = CreateTransport(settings);
    ASSERT_NE(transport, nullptr);
    // Indexed by the Kind cast to int, which follows the enum's order Tcp, Pty, Usb: the maximum
    // frame size is 64 for TCP and USB and 240 for the pseudo-terminal.
    const int expected[] = {64, 240, 64};
    EXPECT_EQ(transport->GetMaxFrameSize(), expected[static_cast<int>(GetParam())]);
    transport->Close();
}

TEST_P(Transport, AFailedOpenKeepsNoTransport) {
    // With the link refusing, Connect fails and leaves the tool without a transport, so a request
    // made afterwards fails too.
    link.SetOpens(false);
    EXPECT_FALSE(tool.Connect(link.Settings()));
    EXPECT_FALSE(tool.IsConnected());
    EXPECT_FALSE(tool.GetPlcInfo(info));

    link.SetOpens(true);
    ASSERT_TRUE(tool.Connect(link.Settings()));
    EXPECT_TRUE(tool.GetPlcInfo(info));
    // A tool with a link keeps it.
    CCommBase* const transport = tool.Transport();
    link.SetOpens(false);
    // Connect on a tool that already holds a transport returns true and keeps the same object even
    // though the link now refuses to open; Disconnect then drops it.
    EXPECT_TRUE(tool.Connect(link.Settings()));
    EXPECT_EQ(tool.Transport(), transport);
    EXPECT_TRUE(tool.Disconnect());
    EXPECT_FALSE(tool.IsConnected());
}

TEST_P(TransportTimeOuts, ASilentPlcTimesOut) {
    ASSERT_TRUE(tool.Connect(link.Settings()));
    // The NoReply fault is aimed at command 1 and spent by one exchange: the first GetPlcInfo
    // waits out the short time-out and fails, and the second gets a fresh reply.
    link.Sim().addFault(FaultKind::NoReply, FaultTarget::command(1));
    EXPECT_FALSE(tool.GetPlcInfo(info));
    // The late reply never comes, so the next exchange is the PLC's answer to the next request.
    EXPECT_TRUE(tool.GetPlcInfo(info));
}

TEST_P(TransportTimeOuts, DamagedRepliesAreRefused) {
    ASSERT_TRUE(tool.Connect(link.Settings()));
    // A reply whose checksum does not match is refused as a failed exchange, and nothing of it is
    // left over to spoil the next exchange, which succeeds.
    link.Sim().addFault(FaultKind::BadChecksum, FaultTarget::command(1));
    EXPECT_FALSE(tool.GetPlcInfo(info));
    EXPECT_TRUE(tool.GetPlcInfo(info));
}

TEST_P(Transport, OversizedRepliesAreRefused) {
    ASSERT_TRUE(tool.Connect(link.Settings()));
    // L = 6007 is beyond the reply buffer, the TCP packet and a USB read alike.
    link.Sim().update([](PlcState& s) { s.texts = {QByteArray(6000, 'x'), QByteArray("ok")}; });
    uint8_t text[8000];
    int length = 0;
    // The first read meets the 6000-byte text and fails even though the caller's buffer holds 8000
    // bytes, so the limit is the link's and not the buffer's. The next read returns the second
    // text "ok", length 2.
    EXPECT_FALSE(tool.ReadPlcText(text, sizeof text, length));
    ASSERT_TRUE(tool.ReadPlcText(text, sizeof text, length));
    EXPECT_EQ(length, 2);
}

TEST_P(TransportTimeOuts, ADroppedConnectionIsReported) {
    ASSERT_TRUE(tool.Connect(link.Settings()));
    // A Drop fault on command 1 makes that exchange fail.
    link.Sim().addFault(FaultKind::Drop, FaultTarget::command(1));
    EXPECT_FALSE(tool.GetPlcInfo(info));
    // A dropped TCP or USB link stays dead until it is opened again; a terminal line has nothing to drop.
    if (GetParam() != Kind::Pty) {
        EXPECT_FALSE(tool.GetPlcInfo(info));
    }
    tool.Disconnect();
    // After Disconnect, the same settings open a new link and requests work again for every kind,
    // including a dropped TCP or USB link.
    ASSERT_TRUE(tool.Connect(link.Settings()));
    EXPECT_TRUE(tool.GetPlcInfo(info));
}

// Both fixtures run over all three link kinds. Each instance is named by KindName rather than by
// its index, so a failure names the link.
INSTANTIATE_TEST_SUITE_P(Links, Transport, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Links, TransportTimeOuts, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });

TEST(TransportTypes, AnUnknownConnectionTypeGivesNoLink) {
    CommConfigFolder folder;
    CCommConfig settings;
    // 4 is not a connection type CreateTransport builds, so it returns no transport and Connect
    // fails without one.
    settings.ConnectionType = 4;
    EXPECT_EQ(CreateTransport(settings), nullptr);
    CQVCommTool tool;
    EXPECT_FALSE(tool.Connect(settings));
    EXPECT_FALSE(tool.IsConnected());
}

// Runs on the stream links only, as its instantiation shows. USB is left out because a USB reply
// must come in one read (AReplyMustComeInOneReadOfAtMost256Bytes).
class StreamLink : public Transport {};

TEST_P(StreamLink, ASplitReplyIsReassembled) {
    ASSERT_TRUE(tool.Connect(link.Settings()));
    // The reply to command 1 is delivered in parts. GetPlcInfo still succeeds and reads the
    // default device id, so the parts are joined before the reply is checked.
    link.Sim().addFault(FaultKind::SplitReply, FaultTarget::command(1), 1, 20);
    EXPECT_TRUE(tool.GetPlcInfo(info));
    EXPECT_EQ(info.DeviceId, plcsim::PlcState::kDefaultDeviceId);
    // The same for Modbus function 3 (read holding registers), followed by a read of one 16-bit
    // element of area 4 at address 1.
    link.Sim().addFault(FaultKind::SplitReply, FaultTarget::modbus(3), 1, 20);
    CModAddr element;
    element.Width = 16;
    element.Addr = 1;
    element.Area = 4;
    EXPECT_TRUE(tool.ModbusRead(element));
}

INSTANTIATE_TEST_SUITE_P(Links, StreamLink, ::testing::Values(Kind::Tcp, Kind::Pty),
                         [](const auto& info) { return std::string(KindName(info.param)); });

TEST(UsbTransport, AReplyMustComeInOneReadOfAtMost256Bytes) {
    SimulatedPlcLink link(Kind::Usb);
    CQVCommTool tool;
    ASSERT_TRUE(tool.Connect(link.Settings()));
    // Connecting already counts two device resets; the ResetUsbDevice after Disconnect adds
    // exactly one more, making 3.
    EXPECT_EQ(link.Sim().usb().resets(), 2);
    // A 300-byte text is beyond the 256 bytes of one read, so ReadPlcText fails even with a
    // 400-byte buffer.
    link.Sim().update([](PlcState& s) { s.texts = {QByteArray(300, 'x')}; });
    uint8_t text[400];
    int length = 0;
    EXPECT_FALSE(tool.ReadPlcText(text, sizeof text, length));
    // Split into parts, the reply to command 1 comes in more than one read, which the USB link
    // refuses.
    link.Sim().addFault(FaultKind::SplitReply, FaultTarget::command(1), 1, 1);
    PlcInfo info;
    EXPECT_FALSE(tool.GetPlcInfo(info));
    tool.Disconnect();
    EXPECT_TRUE(ResetUsbDevice());
    EXPECT_EQ(link.Sim().usb().resets(), 3);
}

TEST(SerialTransport, StationRulesAndNoise) {
    SimulatedPlcLink link(Kind::Pty);
    // Another station's reply is waited out.
    link.UseShortTimeOut();
    CQVCommTool tool;
    ASSERT_TRUE(tool.Connect(link.Settings()));
    PlcInfo info;
    // Noise added to the reply to command 1 does not stop the exchange: the reply is still found
    // and GetPlcInfo succeeds.
    link.Sim().addFault(FaultKind::Noise, FaultTarget::command(1), 1, 5);
    EXPECT_TRUE(tool.GetPlcInfo(info));
    // Another station's reply is not this request's.
    link.Sim().addFault(FaultKind::WrongStation, FaultTarget::command(1), 1, 8);
    EXPECT_FALSE(tool.GetPlcInfo(info));
    // The request itself went to kStation (7), so the failure comes from the reply's station, not
    // the request's.
    EXPECT_EQ(link.Sim().log().entries().constLast().station, SimulatedPlcLink::kStation);
}

TEST(SerialTransport, LineFormatFollowsTheSettings) {
    struct Case {
        int baud, dataBits, stopBits, parity;
        speed_t speed;
        tcflag_t size;
        bool twoStops;
        tcflag_t parityFlags;
    };
    // Each row gives settings in and termios flags out. Stop-bit index 0 gives one stop bit, while
    // 1 and 2 set CSTOPB. Parity 1 is odd, 2 is even, 3 is mark (PARODD with CMSPAR) and 4 is
    // space (CMSPAR alone). A rate of 187500 expects B1200.
    const Case cases[] = {{9600, 8, 0, 0, B9600, CS8, false, 0},
                          {19200, 7, 1, 2, B19200, CS7, true, PARENB},
                          {4800, 5, 2, 0, B4800, CS5, true, 0},
                          {187500, 8, 0, 1, B1200, CS8, false, PARENB | PARODD},
                          {115200, 8, 0, 3, B115200, CS8, false, PARENB | PARODD | CMSPAR},
                          {115200, 6, 0, 4, B115200, CS6, false, PARENB | CMSPAR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        termios state{};
        // The starting state has canonical input, echo, signals, XON flow control and CR mapping
        // set, with output speed 1200. The checks below then show that ApplySerialLineFormat
        // clears these flags.
        state.c_lflag = ICANON | ECHO | ISIG;
        state.c_iflag = IXON | ICRNL;
        cfsetospeed(&state, B1200);
        ASSERT_TRUE(ApplySerialLineFormat(state, c.baud, c.dataBits, c.stopBits, c.parity));
        EXPECT_EQ(cfgetospeed(&state), c.speed);
        EXPECT_EQ(state.c_cflag & CSIZE, c.size);
        EXPECT_EQ((state.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ(state.c_cflag & (PARENB | PARODD | CMSPAR), c.parityFlags);
        // Input parity checking is on exactly when a parity other than 0 is chosen.
        EXPECT_EQ((state.c_iflag & INPCK) != 0, c.parity != 0);
        EXPECT_EQ(state.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(state.c_iflag & (IXON | ICRNL), 0u);
    }
}

TEST(SerialTransport, OpeningSetsTheTerminal) {
    SimulatedPlcLink link(Kind::Pty);
    link.ChangeSettings([](CCommConfig& s) {
        s.BaudRate = 19200;
        s.StopBitIndex = 1;
    });
    CCommSerial serial;
    const CCommConfig settings = link.Settings();
    serial.Configure(&settings);
    ASSERT_TRUE(serial.Open());
    // A second descriptor on the same pseudo-terminal reads the attributes that Open set, since
    // termios attributes belong to the terminal. O_NOCTTY keeps it from becoming the test's
    // controlling terminal.
    const int fd = ::open(QFile::encodeName(settings.ComPortName).constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios state{};
    ASSERT_EQ(::tcgetattr(fd, &state), 0);
    ::close(fd);
    // The serial link is closed only after tcgetattr, so the attributes are read while the link is
    // still open.
    serial.Close();
    EXPECT_EQ(cfgetospeed(&state), static_cast<speed_t>(B19200));
    EXPECT_TRUE(state.c_cflag & CSTOPB);
    EXPECT_EQ(state.c_lflag & (ICANON | ECHO | ISIG), 0u);
}

TEST(SerialTransport, RefusedFormatsAndBareNamesFailTheOpen) {
    SimulatedPlcLink link(Kind::Pty);
    // Kept because one of the changes replaces the port name. Each pass restores the name first,
    // so every pass differs from the working settings by one value only.
    const QString path = link.Settings().ComPortName;
    const std::function<void(CCommConfig&)> changes[] = {
        [](CCommConfig& s) { s.ParityIndex = 5; }, [](CCommConfig& s) { s.StopBitIndex = 3; },
        [](CCommConfig& s) { s.DataBits = 9; }, [](CCommConfig& s) { s.ComPortName = "COM3"; }};
    for (const auto& change : changes) {
        link.ChangeSettings([&](CCommConfig& s) {
            s.ComPortName = path;
            change(s);
        });
        CQVCommTool tool;
        // A parity index of 5, a stop-bit index of 3, 9 data bits or the bare name "COM3" each
        // make Connect fail and leave no connection.
        EXPECT_FALSE(tool.Connect(link.Settings()));
        EXPECT_FALSE(tool.IsConnected());
    }
}

TEST(EthernetTransport, AnUnreachablePlcLeavesNoSocket) {
    SimulatedPlcLink link(Kind::Tcp);
    const CCommConfig settings = link.Settings();
    CCommEthernet ethernet;
    ethernet.Configure(&settings);
    ASSERT_TRUE(ethernet.Open());
    EXPECT_TRUE(ethernet.IsConnected());
    // Opening again replaces the connection.
    ASSERT_TRUE(ethernet.Open());
    EXPECT_TRUE(ethernet.IsConnected());
    link.Sim().setRefuseConnections(true);
    // Once the simulator refuses connections, the failed Open leaves the link unconnected; the
    // earlier connection is not kept.
    EXPECT_FALSE(ethernet.Open());
    EXPECT_FALSE(ethernet.IsConnected());
    // Send fails when there is no socket.
    EXPECT_FALSE(ethernet.Send(QByteArrayView("\x5a\xa5\x06\x00\x01\x06", 6), 1));
}

TEST(EthernetTransport, AddressPartsAreCutToOneByte) {
    SimulatedPlcLink link(Kind::Tcp);
    CCommConfig settings = link.Settings();
    settings.IpText = QStringLiteral("127.0.256.257");
    CCommEthernet ethernet;
    ethernet.Configure(&settings);
    EXPECT_TRUE(ethernet.Open());
    ethernet.Close();
}
