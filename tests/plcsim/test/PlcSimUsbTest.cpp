// The fake USB link: one frame per write, one reply per read of at most 256 bytes.
#include "tests/plcsim/Simulator.h"
#include "tests/plcsim/test/PlcSimTestClients.h"

#include <gtest/gtest.h>

using namespace plcsim;
using namespace plcsimtest;

namespace {

// Each test gets a fresh Simulator whose USB endpoint is opened in SetUp, so a test starts with an
// open link.
class PlcSimUsb : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(usb().open()); }
    UsbHostEndpoint& usb() { return sim.usb(); }

    Simulator sim;
};

} // namespace

TEST_F(PlcSimUsb, ExchangesACommandFrame) {
    ASSERT_TRUE(usb().write(command(0x5A, 1)));
    const QByteArray reply = usb().read(256, 5000);
    // The reply head 5A A5 11 00 01 announces a length of 0x0011 = 17 bytes at bytes 2–3, and byte
    // 4 echoes command 1.
    ASSERT_EQ(reply.size(), 17);
    EXPECT_EQ(reply.left(5), QByteArray::fromHex("5AA5110001"));
    EXPECT_EQ(sim.log().entries().at(0).link, Link::Usb);
}

// A Modbus write on station FF comes back as the same frame.
TEST_F(PlcSimUsb, ExchangesAModbusFrameOnStation255) {
    const QByteArray write = modbus(QByteArray::fromHex("FF0500100000"));
    ASSERT_TRUE(usb().write(write));
    EXPECT_EQ(usb().read(256, 5000), write);
}

// A 300-byte text makes a 307-byte reply (0x0133, little-endian at bytes 2–3), but one read
// returns only its first 256 bytes.
TEST_F(PlcSimUsb, ReadTakesAtMost256BytesOfAReply) {
    sim.update([](PlcState& s) { s.texts = {QByteArray(300, 'x')}; });
    ASSERT_TRUE(usb().write(command(0x5A, 10, "Oskavi")));
    const QByteArray reply = usb().read(256, 5000);
    EXPECT_EQ(reply.size(), 256);
    EXPECT_EQ(reply.mid(2, 2), QByteArray::fromHex("3301")); // L = 307 announced
}

// The split 17-byte reply comes as 8 bytes on the first read and 9 on the second.
TEST_F(PlcSimUsb, SplitReplyTakesTwoReads) {
    sim.addFault(FaultKind::SplitReply, FaultTarget::command(1), 1, 1);
    ASSERT_TRUE(usb().write(command(0x5A, 1)));
    const QByteArray first = usb().read(256, 5000);
    const QByteArray second = usb().read(256, 5000);
    EXPECT_EQ(first.size(), 8);
    EXPECT_EQ(second.size(), 9);
}

// Refusing closes the link opened in SetUp. After three open calls, one of them refused, opens()
// is 2.
TEST_F(PlcSimUsb, OpensFailWhileRefusingAndWritesNeedAnOpenLink) {
    sim.setRefuseConnections(true);
    EXPECT_FALSE(usb().isOpen());
    EXPECT_FALSE(usb().write(command(0x5A, 1)));
    EXPECT_FALSE(usb().open());
    sim.setRefuseConnections(false);
    EXPECT_TRUE(usb().open());
    usb().reset();
    EXPECT_EQ(usb().opens(), 2);
    EXPECT_EQ(usb().resets(), 1);
}

// A dropped reply reads as empty, and the link is then closed.
TEST_F(PlcSimUsb, DropClosesTheLink) {
    sim.addFault(FaultKind::Drop, FaultTarget::command(1));
    ASSERT_TRUE(usb().write(command(0x5A, 1)));
    EXPECT_TRUE(usb().read(256, 5000).isEmpty());
    EXPECT_FALSE(usb().isOpen());
}
