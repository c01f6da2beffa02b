// Each fault switch changes the next reply(s) it matches and then lets go.
#include "tests/plcsim/test/PlcSimTcpFixture.h"

#include <QElapsedTimer>
#include <functional>

using namespace plcsim;
using namespace plcsimtest;

namespace {

using PlcSimFaults = PlcSimTcpFixture;

// Strips the five leading bytes (station, A5, two length bytes, code) and the trailing checksum of
// a command reply, leaving its payload; for a 17-byte info reply that is 11 bytes, starting with
// the status.
QByteArray body(const QByteArray& commandReply) {
    return commandReply.mid(5, commandReply.size() - 6);
}

// Takes the array by value, so the caller's copy stays as it was and only the returned copy
// carries the change.
QByteArray withByte(QByteArray bytes, int at, int value) {
    bytes[at] = static_cast<char>(value);
    return bytes;
}

// One fault case: the request sent, the switch armed, and how the faulted reply is derived from
// the unfaulted one read just before it.
struct ReplyCase {
    const char* name;
    QByteArray request;
    Fault fault;
    std::function<QByteArray(const QByteArray& normal)> expected;
};

// The info request on the network station, with no payload.
const QByteArray kInfo = command(0x5A, 1);
// A Modbus read of holding registers 0 and 1 on station 255, with the CRC appended by modbus().
const QByteArray kReadHolding = modbus(QByteArray::fromHex("FF0300000002"));

} // namespace

TEST_F(PlcSimFaults, EachSwitchChangesTheNextReplyOnly) {
    // Expected replies are rebuilt through command() or modbus() wherever the simulator should
    // recompute the checksum or CRC after the change, and edited raw where the checksum itself is
    // the fault. For "byte count", left(size - 2) drops the CRC, byte 2 goes from 4 (two
    // registers) to 3, and modbus() appends a fresh CRC.
    const ReplyCase cases[] = {
        {"status 100",
         kInfo,
         {FaultKind::Status, FaultTarget::command(1), 1, 100},
         [](const QByteArray& n) { return command(0x5A, 1, withByte(body(n), 0, 100)); }},
        {"bad checksum",
         kInfo,
         {FaultKind::BadChecksum, FaultTarget::command(1)},
         [](const QByteArray& n) { return withByte(n, n.size() - 1, ~n.back() & 0xFF); }},
        {"wrong station",
         kInfo,
         {FaultKind::WrongStation, FaultTarget::command(1), 1, 0x33},
         [](const QByteArray& n) { return command(0x33, 1, body(n)); }},
        {"wrong echo",
         kInfo,
         {FaultKind::WrongEcho, FaultTarget::command(1)},
         [](const QByteArray& n) { return command(0x5A, 2, body(n)); }},
        {"exception",
         kReadHolding,
         {FaultKind::ModbusException, FaultTarget::modbus(3), 1, 2},
         [](const QByteArray&) { return modbus(QByteArray::fromHex("FF8302")); }},
        {"bare FF FF",
         kReadHolding,
         {FaultKind::BareFfFf, FaultTarget::modbus(3)},
         [](const QByteArray&) { return QByteArray::fromHex("FFFF"); }},
        {"byte count",
         kReadHolding,
         {FaultKind::ByteCountMismatch, FaultTarget::modbus(3)},
         [](const QByteArray& n) { return modbus(withByte(n.left(n.size() - 2), 2, 3)); }},
        {"bad CRC",
         kReadHolding,
         {FaultKind::BadChecksum, FaultTarget::modbus(3)},
         [](const QByteArray& n) { return withByte(n, n.size() - 2, ~n.at(n.size() - 2) & 0xFF); }},
        {"wrong function",
         kReadHolding,
         {FaultKind::WrongEcho, FaultTarget::modbus(3)},
         [](const QByteArray& n) { return modbus(withByte(n.left(n.size() - 2), 1, 4)); }},
        {"wrong Modbus station",
         kReadHolding,
         {FaultKind::WrongStation, FaultTarget::any(), 1, 1},
         [](const QByteArray& n) { return modbus(withByte(n.left(n.size() - 2), 0, 1)); }},
    };
    // All cases share one connection and one simulator, so a switch that outlived its reply would
    // also break every later case.
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The unfaulted reply is read first, so each expectation is built from the real bytes
        // rather than hard-coded.
        const QByteArray normal = exchange(c.request);
        ASSERT_FALSE(normal.isEmpty());
        sim.addFault(c.fault);
        // Comparing hex strings keeps a failure readable. The next line checks that the switch has
        // let go and that the same request is answered normally again.
        EXPECT_EQ(exchange(c.request).toHex(), c.expected(normal).toHex());
        EXPECT_EQ(exchange(c.request).toHex(), normal.toHex());
    }
}

TEST_F(PlcSimFaults, CountsAndTargetsDecideWhichRequestsAreHit) {
    // Count 2 hits only the first two info requests, so the third comes back with status 1.
    sim.addFault(FaultKind::Status, FaultTarget::command(1), 2, 0);
    sim.addFault(FaultKind::Status, FaultTarget::command(8), 0, 0); // 0: every time
    // Byte 5 of a command reply is the status, so the info loop expects 0, 0, 1 and the module
    // list expects 0 each time. Neither switch touches requests with the other code.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(exchange(kInfo).at(5), i < 2 ? 0 : 1) << "info " << i;
        EXPECT_EQ(exchange(command(0x5A, 8)).at(5), 0) << "modules " << i;
    }
    // clearFaults also removes the unlimited switch, which would otherwise never let go.
    sim.clearFaults();
    EXPECT_EQ(exchange(command(0x5A, 8)).at(5), 1);
}

TEST_F(PlcSimFaults, SkippedRequestsPassBeforeTheSwitchApplies) {
    Fault refuse{FaultKind::Status, FaultTarget::command(1), 2, 0};
    // One matching request passes first, the next two are refused, and then replies are normal
    // again: 1, 0, 0, 1.
    refuse.skip = 1;
    sim.addFault(refuse);
    QList<int> statuses;
    for (int i = 0; i < 4; ++i)
        statuses << exchange(kInfo).at(5);
    EXPECT_EQ(statuses, QList<int>({1, 0, 0, 1}));
}

TEST_F(PlcSimFaults, ARequestWhileAReplyIsDelayedCountsAsTwoOutstanding) {
    // Byte 4 of a reply echoes the request code. One request at a time never leaves more than one
    // outstanding.
    EXPECT_EQ(exchange(kInfo).at(4), 1);
    EXPECT_EQ(sim.maxOutstanding(), 1);
    sim.addFault(FaultKind::Delay, FaultTarget::command(1), 1, 300);
    TcpClient second;
    ASSERT_TRUE(second.connectTo(port));
    client.sendFrame(kInfo);
    // Waiting for the second log entry (the first is the exchange above) makes sure the delayed
    // request is being held before the second client sends, so the two overlap.
    ASSERT_TRUE(sim.log().waitForCount(2));
    second.sendFrame(command(0x5A, 3, kMagic));
    // The second client's reply arrives while the first is still waiting out its delay.
    EXPECT_EQ(second.readFrame().at(4), 3);
    EXPECT_EQ(client.readFrame().at(4), 1);
    EXPECT_EQ(sim.maxOutstanding(), 2);
}

TEST_F(PlcSimFaults, RefusedStatusHasNoEffect) {
    sim.update([](PlcState& s) { s.runState = 0; });
    // Value 0 forces the run request's status to 0. The reply is the ordinary refusal, and the run
    // state must not change with it.
    sim.addFault(FaultKind::Status, FaultTarget::command(2), 1, 0);
    EXPECT_EQ(exchange(command(0x5A, 2, kMagic)), command(0x5A, 2, QByteArray(1, '\0')));
    EXPECT_EQ(sim.state().runState, 0);
}

TEST_F(PlcSimFaults, NoReplyLeavesTheRequestUnanswered) {
    sim.addFault(FaultKind::NoReply, FaultTarget::command(1));
    // Both requests go out on one connection before anything is read. Getting the code-3 reply
    // first shows that the info request got nothing at all, not a late reply.
    client.sendFrame(kInfo);
    client.sendFrame(command(0x5A, 3, kMagic));
    EXPECT_EQ(client.readFrame().at(4), 3);
    EXPECT_EQ(sim.log().entries().at(0).outcome, LoggedRequest::Unanswered);
}

TEST_F(PlcSimFaults, NoiseGoesOutBeforeTheReply) {
    const QByteArray normal = exchange(kInfo);
    sim.addFault(FaultKind::Noise, FaultTarget::command(1), 1, 4);
    client.sendFrame(kInfo);
    // Noise value 4 puts four zero bytes on the wire before the 6-byte header and the 17-byte
    // reply, 27 bytes in all.
    EXPECT_EQ(client.readBytes(4 + 6 + normal.size()), QByteArray(4, '\0') + tcpHeader(normal.size()) + normal);
}

TEST_F(PlcSimFaults, DelayedReplyComesAfterTheWait) {
    constexpr int kDelayMs = 400;
    const QByteArray normal = exchange(kInfo);
    sim.addFault(FaultKind::Delay, FaultTarget::command(1), 1, kDelayMs);
    QElapsedTimer sent;
    sent.start();
    client.sendFrame(kInfo);
    EXPECT_EQ(client.readFrame(5000), normal);
    // A lower bound only: the simulator cannot answer before its wait is over, however slowly this side runs.
    EXPECT_GE(sent.elapsed(), kDelayMs);
}

TEST_F(PlcSimFaults, SplitReplyArrivesInTwoWrites) {
    const QByteArray normal = exchange(kInfo);
    const QByteArray wire = tcpHeader(normal.size()) + normal;
    // The wire is 6 + 17 = 23 bytes, so the first write is expected to carry 11 (integer halving).
    sim.addFault(FaultKind::SplitReply, FaultTarget::command(1), 1, 1000);
    client.sendFrame(kInfo);
    ASSERT_TRUE(client.socket().waitForReadyRead(5000));
    // This holds only if the rest has not yet arrived when waitForReadyRead returns.
    EXPECT_EQ(client.socket().bytesAvailable(), wire.size() / 2);
    EXPECT_EQ(client.readBytes(wire.size()), wire);
}

TEST_F(PlcSimFaults, DropClosesTheConnection) {
    sim.addFault(FaultKind::Drop, FaultTarget::command(1));
    client.sendFrame(kInfo);
    // The simulator closes the connection itself, and the info request is logged as unanswered.
    EXPECT_TRUE(client.waitClosed());
    EXPECT_EQ(sim.log().entries().at(0).outcome, LoggedRequest::Unanswered);
    // The drop applied only once, so a new connection gets the full 17-byte info reply.
    TcpClient again;
    ASSERT_TRUE(again.connectTo(port));
    again.sendFrame(kInfo);
    EXPECT_EQ(again.readFrame().size(), 17);
}
