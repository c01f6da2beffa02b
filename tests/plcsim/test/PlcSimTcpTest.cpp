// Byte-exact replies over TCP on 127.0.0.1, the expected frames laid out by hand in each test.
#include "tests/plcsim/test/PlcSimTcpFixture.h"

#include <gtest/gtest.h>

using namespace plcsim;
using namespace plcsimtest;

using PlcSimTcp = PlcSimTcpFixture;

TEST_F(PlcSimTcp, ReplyCarriesTheSixByteHeader) {
    client.sendFrame(command(0x5A, 1));
    // The prefix 00 00 00 02 is followed by the reply length, high byte first: 0x0011 = 17 bytes
    // for the info reply.
    EXPECT_EQ(client.readBytes(6).toHex(), "000000020011");
}

TEST_F(PlcSimTcp, InfoReportsModeRunStateDeviceAndVersions) {
    sim.update([](PlcState& s) {
        // Multi-byte fields go out low byte first, so 0x0521 becomes 21 05 and 0x03F2 becomes F2
        // 03.
        s.deviceId = 0x0521;
        s.reserved = 0x0302;
        s.mainVersion = 0x0164;
        s.systemVersion = 0x03F2;
    });
    // status 1, mode 1, stopped, device 0x0521, reserved, main and system version, little-endian
    EXPECT_EQ(exchange(command(0x5A, 1)), command(0x5A, 1, QByteArray::fromHex("010101210502036401F203")));
}

TEST_F(PlcSimTcp, StopAndRunAnswerStatusOneAndChangeTheRunState) {
    sim.update([](PlcState& s) { s.runState = 0; });
    // Length 7 covers the whole frame, the status is 1, and 0x5A + 0xA5 + 0x07 + 0x02 + 0x01 =
    // 0x109 leaves checksum 09.
    EXPECT_EQ(exchange(command(0x5A, 2, kMagic)), QByteArray::fromHex("5AA50700020109"));
    EXPECT_EQ(sim.state().runState, 1);
    // The stop reply differs only in code 3 and checksum 0x0A.
    EXPECT_EQ(exchange(command(0x5A, 3, kMagic)), QByteArray::fromHex("5AA5070003010A"));
    EXPECT_EQ(sim.state().runState, 0);
}

TEST_F(PlcSimTcp, ResetSlavesAnswersAtOnceAndCounts) {
    // The checksum is 0x10, from 0x5A + 0xA5 + 0x07 + 0x09 + 0x01 = 0x110.
    EXPECT_EQ(exchange(command(0x5A, 9, kMagic)), QByteArray::fromHex("5AA50700090110"));
    EXPECT_EQ(sim.state().slaveResets, 1);
}

TEST_F(PlcSimTcp, CommandWithoutMagicIsRefused) {
    sim.update([](PlcState& s) { s.runState = 0; });
    // The last magic byte differs, so the reply carries status 0 and the run state stays as it
    // was.
    EXPECT_EQ(exchange(command(0x5A, 2, "Oskavx")), command(0x5A, 2, QByteArray(1, '\0')));
    EXPECT_EQ(sim.state().runState, 0);
}

TEST_F(PlcSimTcp, TextComesFromTheQueueOneAtATime) {
    const QByteArray gbk = QByteArray::fromHex("C4E3BAC3"); // 你好
    sim.update([&](PlcState& s) { s.texts = {gbk}; });
    // Length 0x0B counts five head bytes, the status, four text bytes and the checksum 0x39; the
    // text bytes go out as stored.
    EXPECT_EQ(exchange(command(0x5A, 10, kMagic)), QByteArray::fromHex("5AA50B000A01C4E3BAC3") + QByteArray(1, '\x39'));
    // The queue held one text, so the second request gets status 1 and no text.
    EXPECT_EQ(exchange(command(0x5A, 10, kMagic)), command(0x5A, 10, QByteArray(1, '\x01')));
}

TEST_F(PlcSimTcp, ModuleListReportsEightEntriesAndSlot2013As2011) {
    sim.update([](PlcState& s) { s.modules = {{2013, 3}, {2020, 1004}}; });
    // Status 1, count 2, then two 16-bit values per module, low byte first. The first is 0x07DB =
    // 2011 in place of 2013, with 3; the second is 0x07E4 = 2020 with 0x03EC = 1004. The 24 zero
    // bytes fill six more four-byte entries, making eight.
    QByteArray payload = QByteArray::fromHex("0102DB070300E407EC03");
    payload.append(QByteArray(24, '\0'));
    EXPECT_EQ(exchange(command(0x5A, 8)), command(0x5A, 8, payload));
}

TEST_F(PlcSimTcp, UnknownCodeGetsNoReply) {
    // Code 0x30 is not one the simulator answers.
    client.sendFrame(command(0x5A, 0x30));
    client.sendFrame(command(0x5A, 3, kMagic));
    // The connection answers in order, so the first reply seen belongs to the second request.
    EXPECT_EQ(client.readFrame()[4], 3);
    EXPECT_EQ(sim.log().entries().at(0).outcome, LoggedRequest::Unanswered);
}

TEST_F(PlcSimTcp, ModbusReadsAnswerFromTheTables) {
    sim.update([](PlcState& s) {
        s.modbus.setBit(ModbusTables::Coils, 2100, true);
        s.modbus.setBit(ModbusTables::Coils, 2102, true);
        s.modbus.setBit(ModbusTables::Coils, 2109, true);
        s.modbus.setBit(ModbusTables::DiscreteInputs, 6, true);
        s.modbus.setReg(ModbusTables::HoldingRegisters, 100, 0x1234);
        s.modbus.setReg(ModbusTables::HoldingRegisters, 101, 0xABCD);
        s.modbus.setReg(ModbusTables::InputRegisters, 7, 0x0102);
    });
    struct Case {
        const char* request;
        const char* reply;
    };
    // In the coil read, coils 2100 and 2102 set bits 0 and 2 of the first byte (0x05), and coil
    // 2109 sets bit 1 of the second (0x02). Register values go out high byte first.
    const Case cases[] = {
        {"FF010834000A", "FF01020502"},     // coils 2100..2109
        {"FF0200050003", "FF020102"},       // discrete inputs 5..7
        {"FF0300640002", "FF03041234ABCD"}, // holding registers 100, 101
        {"FF0400070001", "FF04020102"},     // input register 7
    };
    for (Case c : cases)
        EXPECT_EQ(exchange(modbus(QByteArray::fromHex(c.request))).toHex(),
                  modbus(QByteArray::fromHex(c.reply)).toHex())
            << c.request;
}

TEST_F(PlcSimTcp, ModbusWritesEchoAndStore) {
    // FF00 switches coil 0x0834 = 2100 on; single writes come back unchanged.
    const QByteArray coil = modbus(QByteArray::fromHex("FF050834FF00"));
    EXPECT_EQ(exchange(coil), coil);
    const QByteArray reg = modbus(QByteArray::fromHex("FF060010BEEF"));
    EXPECT_EQ(exchange(reg), reg);
    // A 32-bit value, low word first, each word high byte first.
    EXPECT_EQ(exchange(modbus(QByteArray::fromHex("FF10000000020456781234"))),
              modbus(QByteArray::fromHex("FF1000000002")));
    // The multi-register write is answered with only its start address 0000 and quantity 0002,
    // without the byte count or data.
    const PlcState s = sim.state();
    EXPECT_TRUE(s.modbus.bit(ModbusTables::Coils, 2100));
    EXPECT_EQ(s.modbus.reg(ModbusTables::HoldingRegisters, 0x10), 0xBEEF);
    EXPECT_EQ(s.modbus.reg(ModbusTables::HoldingRegisters, 0), 0x5678);
    EXPECT_EQ(s.modbus.reg(ModbusTables::HoldingRegisters, 1), 0x1234);
}

TEST_F(PlcSimTcp, ModbusExceptionReplies) {
    // Shrinking the coil area to 4096 puts coil 4096 just past its end.
    sim.update([](PlcState& s) { s.modbus.setSize(ModbusTables::Coils, 4096); });
    struct Case {
        const char* request;
        const char* reply;
    };
    // An exception reply sets bit 7 of the function code (0x03 becomes 0x83, 0x10 becomes 0x90)
    // and adds one code byte: 01 for an unknown function, 02 for an address out of range, 03 for a
    // bad value.
    const Case cases[] = {
        {"FF0700000001", "FF8701"},         // no such function
        {"FF0300000000", "FF8303"},         // quantity 0
        {"FF03FFFF0002", "FF8302"},         // past the end of the area
        {"FF0110000001", "FF8102"},         // coil 4096 of a 4096-coil area
        {"FF0500011234", "FF8503"},         // coil value neither FF00 nor 0000
        {"FF100000000203AABBCC", "FF9003"}, // byte count not twice the quantity
    };
    for (Case c : cases)
        EXPECT_EQ(exchange(modbus(QByteArray::fromHex(c.request))).toHex(),
                  modbus(QByteArray::fromHex(c.reply)).toHex())
            << c.request;
}

TEST_F(PlcSimTcp, WrongStationAndBadFramesAreIgnoredAndLogged) {
    // Station 1 is not the network station 0x5A.
    client.sendFrame(command(0x01, 1));                            // serial station on TCP
    client.sendFrame(modbus(QByteArray::fromHex("010300000001"))); // Modbus station other than 255
    QByteArray bad = command(0x5A, 1);
    // Index 5 is the checksum of the payload-less info frame.
    bad[5] = static_cast<char>(bad.at(5) + 1); // checksum no longer holds
    client.sendFrame(bad);
    client.sendFrame(command(0x5A, 3, kMagic));
    // The first reply seen belongs to the fourth frame, so the three before it got none.
    EXPECT_EQ(client.readFrame()[4], 3);
    const auto log = sim.log().entries();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log.at(0).outcome, LoggedRequest::Ignored);
    EXPECT_EQ(log.at(1).outcome, LoggedRequest::Ignored);
    // The entry is marked as Modbus even though the frame was ignored.
    EXPECT_TRUE(log.at(1).modbus);
    EXPECT_EQ(log.at(2).outcome, LoggedRequest::Malformed);
    EXPECT_EQ(log.at(3).outcome, LoggedRequest::Answered);
    EXPECT_EQ(log.at(3).raw, command(0x5A, 3, kMagic));
    EXPECT_EQ(log.at(3).link, Link::Tcp);
}

TEST_F(PlcSimTcp, BadHeaderClosesTheConnection) {
    // The prefix's fourth byte is 03, not the 02 that tcpHeader writes. The simulator then closes
    // the connection instead of looking for the next header.
    client.sendRaw(QByteArray::fromHex("000000030006") + command(0x5A, 1));
    EXPECT_TRUE(client.waitClosed());
    // waitForCount keeps the log from being read before the simulator has written the entry.
    ASSERT_TRUE(sim.log().waitForCount(1));
    EXPECT_EQ(sim.log().entries().at(0).outcome, LoggedRequest::Malformed);
}

TEST_F(PlcSimTcp, HeaderAndFrameMayArriveInPieces) {
    const QByteArray wire = tcpHeader(6) + command(0x5A, 1);
    // The first 3 bytes cut the header in half, the next 5 finish it and start the frame, and the
    // last 4 end it.
    client.sendRaw(wire.left(3));
    client.sendRaw(wire.mid(3, 5));
    client.sendRaw(wire.mid(8));
    EXPECT_EQ(client.readFrame().size(), 17);
}

TEST_F(PlcSimTcp, ServesSeveralConnectionsAtOnce) {
    TcpClient second;
    // peerPort is the port the fixture connected to.
    ASSERT_TRUE(second.connectTo(client.socket().peerPort()));
    second.sendFrame(command(0x5A, 1));
    EXPECT_EQ(second.readFrame().size(), 17);
    EXPECT_EQ(exchange(command(0x5A, 1)).size(), 17);
    // Both open connections are counted.
    EXPECT_EQ(sim.tcpConnections(), 2);
}

TEST_F(PlcSimTcp, RefusedConnectionsWhileTheSwitchIsOn) {
    // Taken while the client is still connected, as the switch below closes it.
    const quint16 port = client.socket().peerPort();
    sim.setRefuseConnections(true);
    // Turning the switch on also closes the connection already open.
    EXPECT_TRUE(client.waitClosed());
    TcpClient refused;
    EXPECT_FALSE(refused.connectTo(port));
    sim.setRefuseConnections(false);
    TcpClient accepted;
    ASSERT_TRUE(accepted.connectTo(port));
    accepted.sendFrame(command(0x5A, 1));
    EXPECT_EQ(accepted.readFrame().size(), 17);
}

TEST_F(PlcSimTcp, OneClientAtATimeHangsUpOnASecondUntilTheFirstHasGone) {
    sim.update([](PlcState& s) { s.oneTcpClient = true; });
    ASSERT_EQ(exchange(command(0x5A, 1)).size(), 17);
    TcpClient second;
    // The connect itself succeeds; the simulator then hangs up and counts one refused client.
    ASSERT_TRUE(second.connectTo(port));
    EXPECT_TRUE(second.waitClosed());
    EXPECT_EQ(sim.refusedTcpClients(), 1);
    // The first client is still served after the second was turned away.
    EXPECT_EQ(exchange(command(0x5A, 1)).size(), 17);

    // The first hangs up and the next connects at once, before the simulator has heard of the hang-up.
    client.socket().disconnectFromHost();
    ASSERT_TRUE(client.waitClosed());
    TcpClient third;
    ASSERT_TRUE(third.connectTo(port));
    third.sendFrame(command(0x5A, 1));
    EXPECT_EQ(third.readFrame().size(), 17);
    // The count stays at 1, so the third client was not taken for a second one at the same time.
    EXPECT_EQ(sim.refusedTcpClients(), 1);
}
