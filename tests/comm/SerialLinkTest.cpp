// The serial link on a pseudo-terminal whose other end the test drives byte by byte.
#include "comm/CCommConfig.h"
#include "comm/CCommSerial.h"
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

class SerialLink : public ::testing::Test {
protected:
    void SetUp() override {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(::grantpt(m_master), 0);
        ASSERT_EQ(::unlockpt(m_master), 0);
        CCommConfig settings;
        settings.ComPortName = QString::fromLocal8Bit(::ptsname(m_master));
        settings.Station = kStation;
        settings.TimeOut = 200;
        serial.Configure(&settings);
        ASSERT_TRUE(serial.Open());
    }
    void TearDown() override {
        serial.Close();
        ::close(m_master);
    }

    void Write(const QByteArray& bytes) { ASSERT_EQ(::write(m_master, bytes.constData(), bytes.size()), bytes.size()); }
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
    uint8_t buffer[5020] = {};

private:
    int m_master = -1;
};

} // namespace

TEST_F(SerialLink, AReplyLeftFromAnEarlierRequestIsDiscarded) {
    const QByteArray stale = plcsim::commandFrame(kStation, 1, QByteArray(1, '\x01'));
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
    EXPECT_EQ(length, 7);
    EXPECT_TRUE(serial.ReceiveModbusFrame(buffer, sizeof buffer, 1, length));
    EXPECT_EQ(length, 2);
}

TEST_F(SerialLink, ModbusReceiveStopsAtTheBufferOrTheLongestFrame) {
    Write(QByteArray(300, '\x11'));
    int length = 0;
    EXPECT_FALSE(serial.ReceiveModbusFrame(buffer, 16, 1, length));
    EXPECT_EQ(length, 16);
    EXPECT_FALSE(serial.ReceiveModbusFrame(buffer, sizeof buffer, 1, length));
    EXPECT_EQ(length, 256);
}

TEST_F(SerialLink, ALengthBeyondTheBufferIsRefused) {
    QByteArray frame = plcsim::commandFrame(kStation, 10, QByteArray(100, 'x'));
    Write(frame);
    EXPECT_FALSE(serial.ReceiveCommandFrame(buffer, 64, 1));
}

TEST_F(SerialLink, EveryFrameFollowsTwentyMillisecondsOfQuiet) {
    FakeClock clock;
    const QByteArray request = plcsim::commandFrame(kStation, 1, {});
    ASSERT_TRUE(serial.Send(request, 1));
    ASSERT_TRUE(serial.Send(request, 2));
    EXPECT_EQ(clock.Slept(), 40u);
    EXPECT_EQ(Read(2 * request.size()), request + request);
}
