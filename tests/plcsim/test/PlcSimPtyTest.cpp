// The pseudo-terminal link: raw mode, the serial station rules and resynchronising after noise.
#include "tests/plcsim/Simulator.h"
#include "tests/plcsim/test/PlcSimTestClients.h"

#include <gtest/gtest.h>
#include <termios.h>

using namespace plcsim;
using namespace plcsimtest;

namespace {

// The station byte the simulator answers on the pseudo-terminal; the network station 0x5A is
// ignored there.
constexpr int kStation = 7;
const QByteArray kMagic = "Oskavi";

class PlcSimPty : public ::testing::Test {
protected:
    void SetUp() override {
        // The station is set before the pseudo-terminal starts, so the very first frame is judged
        // by it.
        sim.update([](PlcState& s) { s.serialStation = kStation; });
        path = sim.startPty();
        ASSERT_FALSE(path.isEmpty());
        // Opened only after startPty has returned a path; a failed open leaves isOpen false and
        // stops the test.
        port = std::make_unique<PtyClient>(path);
        ASSERT_TRUE(port->isOpen());
    }

    Simulator sim;
    QString path;
    std::unique_ptr<PtyClient> port;
};

} // namespace

TEST_F(PlcSimPty, SlaveIsInRawMode) {
    termios t{};
    ASSERT_EQ(::tcgetattr(port->fd(), &t), 0);
    // Frames carry arbitrary bytes. Canonical input would hold them until a line end, ECHO would
    // send them back, and ISIG could turn control bytes into signals. ICRNL would turn 0x0D into
    // 0x0A, IXON would swallow 0x11 and 0x13 as flow control, and OPOST would rewrite the replies.
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(t.c_oflag & OPOST);
    EXPECT_FALSE(t.c_iflag & (ICRNL | IXON));
}

TEST_F(PlcSimPty, AnswersTheConfiguredStationWithThatStation) {
    port->write(command(kStation, 1));
    const QByteArray reply = port->read(17);
    ASSERT_EQ(reply.size(), 17);
    // Station 7, A5, length 0x0011 low byte first, code 1, status 1.
    EXPECT_EQ(reply.left(5), QByteArray::fromHex("07A5110001"));
    EXPECT_EQ(sim.log().entries().at(0).link, Link::Pty);
}

TEST_F(PlcSimPty, IgnoresOtherStations) {
    port->write(command(0x5A, 1));                            // the network station byte
    port->write(modbus(QByteArray::fromHex("FF0300000001"))); // Modbus station 255
    port->write(command(kStation, 3, kMagic));
    // Only the third frame is answered: 7 bytes with status 1.
    EXPECT_EQ(port->read(7), command(kStation, 3, QByteArray(1, '\x01')));
    const auto log = sim.log().entries();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log.at(0).outcome, LoggedRequest::Ignored);
    EXPECT_EQ(log.at(1).outcome, LoggedRequest::Ignored);
    // Nothing left waiting shows that the first two frames got no reply at all, not merely a late
    // one.
    EXPECT_EQ(port->readAvailable(), QByteArray());
}

TEST_F(PlcSimPty, FindsAFrameAfterNoise) {
    // 00 03 looks like the start of a Modbus read until its CRC fails.
    port->write(QByteArray::fromHex("0003FF") + command(kStation, 1));
    EXPECT_EQ(port->read(17).left(2), QByteArray::fromHex("07A5"));
}

TEST_F(PlcSimPty, BadChecksumIsLoggedAndNotAnswered) {
    QByteArray bad = command(kStation, 1);
    // Raising the checksum byte by one means the frame no longer sums.
    bad[bad.size() - 1] = static_cast<char>(bad.back() + 1);
    port->write(bad);
    port->write(command(kStation, 3, kMagic));
    // The next good frame is still found and answered after the bad one is dropped.
    EXPECT_EQ(port->read(7).at(4), 3);
    EXPECT_EQ(sim.log().entries().at(0).outcome, LoggedRequest::Malformed);
}

TEST_F(PlcSimPty, ModbusUsesTheSerialStation) {
    sim.update([](PlcState& s) { s.modbus.setReg(ModbusTables::HoldingRegisters, 9, 0x0A0B); });
    // Station 7, function 3, register 9, quantity 1. The reply carries byte count 2, then the
    // value high byte first.
    port->write(modbus(QByteArray::fromHex("070300090001")));
    EXPECT_EQ(port->read(7), modbus(QByteArray::fromHex("0703020A0B")));
}

TEST_F(PlcSimPty, WrongStationFaultOnThePty) {
    sim.addFault(FaultKind::WrongStation, FaultTarget::command(1), 1, 8);
    port->write(command(kStation, 1));
    // Value 8 replaces the station byte of the reply.
    EXPECT_EQ(port->read(17).at(0), 8);
}

TEST_F(PlcSimPty, IgnoresInputWhileOffline) {
    sim.setRefuseConnections(true);
    port->write(command(kStation, 1));
    // The test waits on the log instead of a reply, because an ignored frame gets no reply to wait
    // for; the raw frame is still logged whole.
    ASSERT_TRUE(sim.log().waitForCount(1));
    EXPECT_EQ(sim.log().entries().at(0).outcome, LoggedRequest::Ignored);
    EXPECT_EQ(sim.log().entries().at(0).raw, command(kStation, 1));
    sim.setRefuseConnections(false);
    port->write(command(kStation, 3, kMagic));
    EXPECT_EQ(port->read(7).at(4), 3);
}

TEST_F(PlcSimPty, CarriesBlocksOf232Bytes) {
    QByteArray data(233, '\x01');
    // user program, version 1, 233 bytes, byte sum 233, 2 blocks
    port->write(command(kStation, 0x10, QByteArray::fromHex("0B0100E9000000E90000000200")));
    EXPECT_EQ(port->read(7).at(5), 1);
    port->write(command(kStation, 0x11, QByteArray::fromHex("0000") + data));
    // The block number 0000 comes before the data, so this frame carries 233 data bytes, one more
    // than a serial block holds.
    EXPECT_EQ(port->read(7).at(5), 0) << "233 bytes exceed a serial block";
    port->write(command(kStation, 0x11, QByteArray::fromHex("0000") + data.left(232)));
    EXPECT_EQ(port->read(7).at(5), 1);
    // The second block carries the one byte left over from 233.
    port->write(command(kStation, 0x11, QByteArray::fromHex("0100") + data.left(1)));
    EXPECT_EQ(port->read(7).at(5), 1);
    port->write(command(kStation, 0x12));
    EXPECT_EQ(port->read(7).at(5), 1);
    ASSERT_NE(sim.state().section(11), nullptr);
    // Section 11 (0x0B) holds both blocks joined in order.
    EXPECT_EQ(sim.state().section(11)->bytes, data);
}
