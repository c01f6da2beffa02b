// The serial link on a pseudo-terminal whose other end the test drives byte by byte.
#include "comm/CCommConfig.h"
#include "comm/CCommSerial.h"
#include "comm/SerialLineFormat.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/plcsim/Checksums.h"
#include "tests/plcsim/FrameBuilder.h"
#include "tests/support/FakeClock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

constexpr int kStation = 3;

// Opens a pseudo-terminal: the test holds the master side and the link opens the slave side by
// name, so the test sees each byte the link writes and supplies each byte it reads.
class SerialLink : public ::testing::Test {
protected:
    void SetUp() override {
        // grantpt and unlockpt must succeed before the link can open the slave named by ptsname.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(::grantpt(m_master), 0);
        ASSERT_EQ(::unlockpt(m_master), 0);
        Reopen(SimulatedPlcLink::kTimeOutMs);
    }
    void TearDown() override {
        // The link is closed first, then the master side, unless a test has already hung it up.
        serial.Close();
        HangUp();
    }

    void Reopen(int timeOutMs, int baudRate = 115200, int parityIndex = 0) {
        CCommConfig settings;
        settings.ComPortName = QString::fromLocal8Bit(::ptsname(m_master));
        settings.Station = kStation;
        settings.TimeOut = timeOutMs;
        settings.BaudRate = baudRate;
        settings.ParityIndex = parityIndex;
        serial.Configure(&settings);
        ASSERT_TRUE(serial.Open());
    }
    // Closes the other end, as an unplugged adapter does.
    void HangUp() {
        if (m_master >= 0)
            ::close(m_master);
        // Reset to -1 so that TearDown does not close the descriptor a second time.
        m_master = -1;
    }

    void Write(const QByteArray& bytes) { ASSERT_EQ(::write(m_master, bytes.constData(), bytes.size()), bytes.size()); }
    // Gathers up to count bytes, waiting at most 5 s for each chunk and never reading past count.
    // On a time-out or end of file it returns fewer bytes, and the comparison then fails.
    QByteArray Read(int count) {
        QByteArray bytes;
        while (bytes.size() < count) {
            pollfd entry{m_master, POLLIN, 0};
            if (::poll(&entry, 1, 5000) != 1)
                break;
            char chunk[256];
            const ssize_t n = ::read(m_master, chunk, static_cast<size_t>(qMin<qsizetype>(256, count - bytes.size())));
            if (n <= 0)
                break;
            bytes.append(chunk, n);
        }
        return bytes;
    }

    CCommSerial serial;
    // Large enough for any frame these tests receive; some calls pass a smaller size to test the
    // limits.
    uint8_t buffer[5020] = {};

private:
    int m_master = -1;
};

} // namespace

TEST_F(SerialLink, AReplyLeftFromAnEarlierRequestIsDiscarded) {
    const QByteArray stale = plcsim::commandFrame(kStation, 1, QByteArray(1, '\x01'));
    // The stale reply is already waiting when the request goes out. The link must drop it, so that
    // the reply read afterwards carries command 3 at byte 4 instead of the stale reply's 1.
    Write(stale);
    const QByteArray request = plcsim::commandFrame(kStation, 3, "Oskavi");
    ASSERT_TRUE(serial.Send(request, 1));
    EXPECT_EQ(Read(request.size()), request);
    const QByteArray reply = plcsim::commandFrame(kStation, 3, QByteArray(1, '\x01'));
    Write(reply);
    ASSERT_TRUE(serial.ReceiveCommandFrame(buffer, sizeof buffer, 1));
    EXPECT_EQ(buffer[4], 3);
}

TEST_F(SerialLink, ModbusFrameEndsWhenItsCrcHolds) {
    // Two bytes FF FF hold as the CRC of nothing; the link takes them, the caller refuses them.
    Write(plcsim::withCrc(QByteArray::fromHex("0303020A0B")) + QByteArray::fromHex("FFFF"));
    int length = 0;
    ASSERT_TRUE(serial.ReceiveModbusFrame(buffer, sizeof buffer, 1, length));
    // Five bytes plus the two of their CRC make 7; the trailing FF FF then come back as a 2-byte
    // frame.
    EXPECT_EQ(length, 7);
    EXPECT_TRUE(serial.ReceiveModbusFrame(buffer, sizeof buffer, 1, length));
    EXPECT_EQ(length, 2);
}

TEST_F(SerialLink, ModbusReceiveStopsAtTheBufferOrTheLongestFrame) {
    // 300 bytes of 0x11 never complete a frame. The first receive stops full at 16 bytes and the
    // second at 256, the longest Modbus RTU frame, and both fail.
    Write(QByteArray(300, '\x11'));
    int length = 0;
    EXPECT_FALSE(serial.ReceiveModbusFrame(buffer, 16, 1, length));
    EXPECT_EQ(length, 16);
    EXPECT_FALSE(serial.ReceiveModbusFrame(buffer, sizeof buffer, 1, length));
    EXPECT_EQ(length, 256);
}

TEST_F(SerialLink, ALengthBeyondTheBufferIsRefused) {
    // A 100-byte payload announces more than the 64 bytes offered.
    QByteArray frame = plcsim::commandFrame(kStation, 10, QByteArray(100, 'x'));
    Write(frame);
    EXPECT_FALSE(serial.ReceiveCommandFrame(buffer, 64, 1));
}

TEST_F(SerialLink, EveryFrameFollowsTwentyMillisecondsOfQuiet) {
    // The fake clock records the sleeps: 20 ms before each of the two sends makes 40, and both
    // frames still arrive in order.
    FakeClock clock;
    const QByteArray request = plcsim::commandFrame(kStation, 1, {});
    ASSERT_TRUE(serial.Send(request, 1));
    ASSERT_TRUE(serial.Send(request, 2));
    EXPECT_EQ(clock.Slept(), 40u);
    EXPECT_EQ(Read(2 * request.size()), request + request);
}

TEST_F(SerialLink, AHangUpMidFrameEndsTheReceiveAtOnce) {
    // With a wait of ten minutes per byte, only the hang-up can end these calls within the test's time.
    Reopen(600000);
    const QByteArray frame = plcsim::commandFrame(kStation, 1, QByteArray(10, '\x01'));
    // Six bytes leave the frame incomplete when the other side closes.
    Write(frame.left(6));
    HangUp();
    EXPECT_FALSE(serial.ReceiveCommandFrame(buffer, sizeof buffer, 1));
    int length = 0;
    EXPECT_FALSE(serial.ReceiveModbusFrame(buffer, sizeof buffer, 1, length));
    // A send after the hang-up fails as well.
    EXPECT_FALSE(serial.Send(frame, 1));
}

TEST_F(SerialLink, AnEvenParityLinkOpensEveryTime) {
    // The monitor opens and closes its link up to three times per cycle with the same settings.
    for (int open = 0; open < 3; ++open) {
        SCOPED_TRACE(open);
        Reopen(200, 19200, 2);
    }
    const QByteArray request = plcsim::commandFrame(kStation, 1, {});
    ASSERT_TRUE(serial.Send(request, 1));
    EXPECT_EQ(Read(request.size()), request);
}

TEST(SerialLineFormat, ThePortsStateDecidesWhetherTheFormatHeld) {
    // 7 data bits, parity on and two stop bits, at 19200.
    termios wanted{};
    wanted.c_cflag = CS7 | PARENB | CSTOPB;
    cfsetispeed(&wanted, B19200);
    cfsetospeed(&wanted, B19200);
    struct Case {
        const char* what;
        speed_t speed;
        tcflag_t flags;
        bool pseudoTerminal;
        bool held;
    };
    // On a real port the rate, stop bits, character size and parity must all hold. On a
    // pseudo-terminal, eight bits without parity still count as held, but the rate and the stop
    // bits must match.
    const Case cases[] = {
        {"as asked", B19200, CS7 | PARENB | CSTOPB, false, true},
        {"other rate", B9600, CS7 | PARENB | CSTOPB, false, false},
        {"one stop bit", B19200, CS7 | PARENB, false, false},
        {"parity dropped", B19200, CS7 | CSTOPB, false, false},
        {"eight bits", B19200, CS8 | PARENB | CSTOPB, false, false},
        {"pty: eight bits, no parity", B19200, CS8 | CSTOPB, true, true},
        {"pty: one stop bit", B19200, CS8, true, false},
        {"pty: other rate", B9600, CS8 | CSTOPB, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        termios held{};
        held.c_cflag = c.flags;
        cfsetispeed(&held, c.speed);
        cfsetospeed(&held, c.speed);
        EXPECT_EQ(SerialLineFormatHeld(wanted, held, c.pseudoTerminal), c.held);
    }
}
