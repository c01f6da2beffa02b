// The 32-bit counters C200 to C255, one Modbus address each, and the collisions the simulated PLC counts when two
// users of one link talk to it at a time.
#include "tests/plcsim/test/PlcSimTcpFixture.h"

#include <gtest/gtest.h>

using namespace plcsim;
using namespace plcsimtest;

namespace {

constexpr int kC200 = 9700;

TEST_F(PlcSimTcpFixture, ThirtyTwoBitCountersAreCellsOfTheirOwn) {
    sim.update([](PlcState& s) {
        s.modbus.setCounter32(kC200, 0x11112222);
        s.modbus.setCounter32(kC200 + 2, 0x33334444);
        s.modbus.setReg(ModbusTables::HoldingRegisters, kC200 - 1, 0x5555);
    });
    // C201 = -5, two registers at address 9702 (wire 9701), its low word first.
    EXPECT_EQ(exchange(modbus(QByteArray::fromHex("FF1025E5000204FFFBFFFF"))).toHex(),
              modbus(QByteArray::fromHex("FF1025E50002")).toHex());
    PlcState s = sim.state();
    EXPECT_EQ(s.modbus.counter32(kC200 + 1), -5);
    EXPECT_EQ(s.modbus.counter32(kC200), 0x11112222);
    EXPECT_EQ(s.modbus.counter32(kC200 + 2), 0x33334444);

    const struct {
        const char* request;
        const char* reply;
    } reads[] = {
        {"FF0325E50002", "FF0304FFFBFFFF"},         // C201
        {"FF0325E40004", "FF030822221111FFFBFFFF"}, // C200 and C201
        {"FF0325E30003", "FF0306555522221111"},     // C199, then C200
        {"FF0325E60001", "FF03024444"},             // the low word of C202
    };
    for (const auto& read : reads)
        EXPECT_EQ(exchange(modbus(QByteArray::fromHex(read.request))).toHex(),
                  modbus(QByteArray::fromHex(read.reply)).toHex())
            << read.request;

    // A single register written to a counter is its low word.
    EXPECT_EQ(exchange(modbus(QByteArray::fromHex("FF0625E60007"))), modbus(QByteArray::fromHex("FF0625E60007")));
    EXPECT_EQ(sim.state().modbus.counter32(kC200 + 2), 0x33330007);
    // C255 is the last counter: two registers there fit, C256 is a plain register again.
    EXPECT_EQ(exchange(modbus(QByteArray::fromHex("FF10261B0002040001FFFF"))).toHex(),
              modbus(QByteArray::fromHex("FF10261B0002")).toHex());
    s = sim.state();
    EXPECT_EQ(s.modbus.counter32(kC200 + 55), static_cast<int32_t>(0xFFFF0001));
    EXPECT_EQ(s.modbus.reg(ModbusTables::HoldingRegisters, kC200 + 56), 0);
}

TEST(PlcSimCollisions, ASecondTcpClientIsACollisionWhetherOrNotItIsRefused) {
    for (const bool oneClient : {false, true}) {
        SCOPED_TRACE(oneClient);
        Simulator sim;
        sim.update([&](PlcState& s) { s.oneTcpClient = oneClient; });
        const quint16 port = sim.startTcp();
        TcpClient first;
        ASSERT_TRUE(first.connectTo(port));
        first.sendFrame(command(0x5A, 1));
        ASSERT_FALSE(first.readFrame().isEmpty());
        TcpClient second;
        ASSERT_TRUE(second.connectTo(port));
        if (oneClient) {
            EXPECT_TRUE(second.waitClosed());
        } else {
            second.sendFrame(command(0x5A, 1));
            EXPECT_FALSE(second.readFrame().isEmpty());
        }
        EXPECT_EQ(sim.collisions().tcpClients, 1);
    }
}

TEST(PlcSimCollisions, TcpClientsOneAfterTheOtherAreNone) {
    Simulator sim;
    sim.update([](PlcState& s) { s.oneTcpClient = true; });
    const quint16 port = sim.startTcp();
    for (int client = 0; client < 3; ++client) {
        TcpClient next;
        ASSERT_TRUE(next.connectTo(port));
        next.sendFrame(command(0x5A, 1));
        EXPECT_FALSE(next.readFrame().isEmpty()) << client;
        next.socket().disconnectFromHost();
    }
    EXPECT_EQ(sim.collisions().total(), 0);
    EXPECT_EQ(sim.refusedTcpClients(), 0);
}

TEST(PlcSimCollisions, ASecondUsbClaimIsACollision) {
    Simulator sim;
    ASSERT_TRUE(sim.usb().open());
    EXPECT_FALSE(sim.usb().open());
    EXPECT_EQ(sim.collisions().usbClaims, 1);
    sim.usb().close();
    ASSERT_TRUE(sim.usb().open());
    EXPECT_EQ(sim.collisions().total(), 1);
}

TEST(PlcSimCollisions, ARequestOnThePtyWhileAReplyIsDueIsACollision) {
    Simulator sim;
    const QString path = sim.startPty();
    ASSERT_FALSE(path.isEmpty());
    PtyClient pty(path);
    ASSERT_TRUE(pty.isOpen());
    const QByteArray info = command(1, 1);
    // In turn: no collision.
    pty.write(info);
    EXPECT_EQ(pty.read(17).size(), 17);
    pty.write(info);
    EXPECT_EQ(pty.read(17).size(), 17);
    EXPECT_EQ(sim.collisions().total(), 0);
    // The second request comes while the first one's reply is held back.
    sim.addFault(FaultKind::Hold, FaultTarget::command(1));
    pty.write(info);
    ASSERT_TRUE(sim.log().waitForCount(3));
    pty.write(info);
    ASSERT_TRUE(sim.log().waitForCount(4));
    sim.settle();
    EXPECT_EQ(sim.collisions().ptyRequests, 1);
    sim.releaseHeldReplies();
    EXPECT_EQ(pty.read(34).size(), 34);
    EXPECT_EQ(sim.collisions().total(), 1);
}

} // namespace
