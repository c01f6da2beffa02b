// Download sections (begin, blocks, end) and the upload of the stored project archive, over TCP.
#include "tests/plcsim/test/PlcSimTcpFixture.h"

#include <QElapsedTimer>
#include <array>
#include <functional>
#include <numeric>

using namespace plcsim;
using namespace plcsimtest;

namespace {

// Payload limit of one download block over TCP; `download` cuts data into pieces of this size. For
// example, 130 bytes gives (130 + 55) / 56 = 3 blocks of 56, 56 and 18 bytes, and a 57-byte block
// is refused.
constexpr int kTcpBlock = 56;

// Little-endian encoding of the low `bytes` bytes of `value`, with higher bytes dropped. For
// example, le(0x0203, 2) gives 03 02 and le(450, 4) gives C2 01 00 00.
QByteArray le(std::uint32_t value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>(value >> (8 * i)));
    return out;
}

// Unsigned sum of all bytes taken as 0–255, wrapping modulo 2^32. The cast to uint8_t keeps bytes
// above 0x7F from counting as negative where char is signed.
std::uint32_t byteSum(const QByteArray& data) {
    return std::accumulate(data.begin(), data.end(), 0u,
                           [](std::uint32_t s, char c) { return s + static_cast<std::uint8_t>(c); });
}

// Deterministic test data: byte i is (i * 31 + 7) modulo 256, so the bytes run 07, 26, 45 and so
// on. Every block therefore differs and the order of blocks shows.
QByteArray pattern(int size) {
    QByteArray data;
    for (int i = 0; i < size; ++i)
        data.append(static_cast<char>(i * 31 + 7));
    return data;
}

// Begin-download request (command 0x10). Its 13-byte payload is a 1-byte section type, 2-byte
// version, 4-byte size, 4-byte checksum and 2-byte block count, all little-endian.
QByteArray begin(int type, int version, std::uint32_t size, std::uint32_t sum, int blocks) {
    return command(0x5A, 0x10, le(type, 1) + le(version, 2) + le(size, 4) + le(sum, 4) + le(blocks, 2));
}

// One download block (command 0x11): a 2-byte little-endian index, then the block's data
// unchanged.
QByteArray block(int index, const QByteArray& data) {
    return command(0x5A, 0x11, le(index, 2) + data);
}

// The upload password block of configuration bytes 26-89, scrambled with fixed filler.
QByteArray scrambled(const QByteArray& password) {
    // For each i, filler byte b[i] is overwritten with filler byte a[i] times i, plus password
    // byte i (0 past the password's end). For i = 0 the product is 0, so out[2] holds just the
    // first password byte.
    static constexpr std::array<int, 16> a{43, 3, 61, 8, 37, 52, 19, 37, 63, 12, 29, 55, 24, 5, 49, 21};
    static constexpr std::array<int, 16> b{2, 16, 25, 60, 33, 62, 14, 57, 9, 48, 13, 22, 32, 44, 10, 11};
    QByteArray out = pattern(64);
    for (int i = 0; i < 16; ++i) {
        const int p = i < password.size() ? static_cast<std::uint8_t>(password.at(i)) : 0;
        out[b[i]] = static_cast<char>(static_cast<std::uint8_t>(out.at(a[i])) * i + p);
    }
    return out;
}

// Upload request (command 0x13): a byte 13, then the password padded with zero bytes to 16. 13 is
// the section type that the upload test downloads the archive as.
QByteArray uploadRequest(const QByteArray& password) {
    return command(0x5A, 0x13, le(13, 1) + password + QByteArray(16 - password.size(), '\0'));
}

class PlcSimTransfer : public PlcSimTcpFixture {
protected:
    // Returns the first payload byte after the 5-byte reply head, or -1 when the reply is too
    // short to hold it, e.g. when no reply came.
    int status(const QByteArray& request) {
        const QByteArray reply = exchange(request);
        return reply.size() > 5 ? static_cast<std::uint8_t>(reply.at(5)) : -1;
    }

    // Sends a whole section in blocks of the TCP size; true when every step answered status 1.
    bool download(int type, int version, const QByteArray& data) {
        // Ceiling division. An empty section announces 0 blocks.
        const int blocks = static_cast<int>((data.size() + kTcpBlock - 1) / kTcpBlock);
        // Blocks are only sent after the begin request is accepted with status 1.
        if (status(begin(type, version, data.size(), byteSum(data), blocks)) != 1)
            return false;
        // At least one block is sent even when 0 were announced, so an empty section still goes
        // out as one empty block.
        for (int i = 0; i < std::max(blocks, 1); ++i)
            if (status(block(i, data.mid(i * kTcpBlock, kTcpBlock))) != 1)
                return false;
        // The end command (0x12) has no payload; status 1 here means the whole section was taken.
        return status(command(0x5A, 0x12)) == 1;
    }
};

} // namespace

// 130 bytes are sent as 3 blocks. The log then holds the begin at entry 0 and the blocks at
// entries 1–3, so entry 3 is block index 2.
TEST_F(PlcSimTransfer, DownloadStoresTheSectionBytes) {
    const QByteArray data = pattern(130);
    ASSERT_TRUE(download(11, 0x0203, data));
    const PlcState s = sim.state();
    const ReceivedSection* section = s.section(11);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->bytes, data);
    EXPECT_EQ(section->version, 0x0203);
    EXPECT_EQ(section->blockCount, 3);
    EXPECT_EQ(section->checksum, byteSum(data));
    const auto log = sim.log().entries();
    EXPECT_EQ(log.at(0).sectionType, 11);
    EXPECT_EQ(log.at(3).blockIndex, 2);
}

// The begin announces 0 blocks but one empty block follows, and the section must still be stored.
TEST_F(PlcSimTransfer, EmptySectionIsOneEmptyBlockAnnouncedAsNone) {
    ASSERT_TRUE(download(13, 0, {}));
    ASSERT_NE(sim.state().section(13), nullptr);
}

// Each case resets the PLC, applies its arrangement, sends its requests in order expecting one
// status per request, and must never leave section 11 stored.
TEST_F(PlcSimTransfer, RefusalsOfTheDownloadSteps) {
    const QByteArray data = pattern(100);
    const std::uint32_t sum = byteSum(data);
    struct Case {
        const char* name;
        std::function<void(Simulator&)> arrange;
        QList<QByteArray> requests;
        QList<int> statuses;
    };
    // Statuses show where each refusal happens. A wrong checksum or a missing block is only
    // refused at the end; flash of 99 bytes for a 100-byte section answers 3. In boot-loader mode
    // (mode 0) type 11 is refused but type 1 is accepted.
    const Case cases[] = {
        {"checksum differs",
         {},
         {begin(11, 1, 100, sum + 1, 2), block(0, data.left(56)), block(1, data.mid(56)), command(0x5A, 0x12)},
         {1, 1, 1, 0}},
        {"blocks out of order", {}, {begin(11, 1, 100, sum, 2), block(1, data.left(56))}, {1, 0}},
        {"block too long for TCP", {}, {begin(11, 1, 100, sum, 2), block(0, data.left(57))}, {1, 0}},
        {"fewer blocks than announced",
         {},
         {begin(11, 1, 100, sum, 3), block(0, data.left(56)), block(1, data.mid(56)), command(0x5A, 0x12)},
         {1, 1, 1, 0}},
        {"end without begin", {}, {command(0x5A, 0x12)}, {0}},
        {"unknown section type", {}, {begin(5, 1, 100, sum, 2)}, {0}},
        {"running PLC",
         [](Simulator& s) { s.update([](PlcState& p) { p.runState = 0; }); },
         {begin(11, 1, 100, sum, 2)},
         {0}},
        {"boot loader takes the system only",
         [](Simulator& s) { s.update([](PlcState& p) { p.mode = 0; }); },
         {begin(11, 1, 100, sum, 2), begin(1, 1, 100, sum, 2)},
         {0, 1}},
        {"no flash",
         [](Simulator& s) { s.update([](PlcState& p) { p.flashBytes = 99; }); },
         {begin(11, 1, 100, sum, 2)},
         {3}},
        {"refuse block 1",
         [](Simulator& s) { s.addFault(FaultKind::RefuseBlock, FaultTarget::command(0x11), 1, 1); },
         {begin(11, 1, 100, sum, 2), block(0, data.left(56)), block(1, data.mid(56))},
         {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets to the stopped state before each case so a setting or fault changed by an earlier
        // case's arrangement doesn't carry over.
        sim.update([](PlcState& p) { p = PlcState::stopped(); });
        if (c.arrange)
            c.arrange(sim);
        for (int i = 0; i < c.requests.size(); ++i)
            EXPECT_EQ(status(c.requests.at(i)), c.statuses.at(i)) << "request " << i;
        // Also holds in the boot-loader case, where the accepted begin was for type 1.
        EXPECT_EQ(sim.state().section(11), nullptr);
    }
}

// Section 21 goes to the first module and 22 to the second. The second module, starting at 1004,
// is expected at 1006 after version 6 is sent, not at 6.
TEST_F(PlcSimTransfer, ModuleFirmwareSetsTheModuleVersion) {
    sim.update([](PlcState& s) { s.modules = {{2011, 3}, {2020, 1004}}; });
    ASSERT_TRUE(download(21, 5, pattern(60)));
    ASSERT_TRUE(download(22, 6, pattern(10)));
    const PlcState s = sim.state();
    EXPECT_EQ(s.modules.at(0).version, 5);
    EXPECT_EQ(s.modules.at(1).version, 1006);
}

// The configuration (section 12) carries the scrambled password at bytes 26–89. The archive
// (section 13) is what an upload with the matching password returns.
TEST_F(PlcSimTransfer, DownloadedProjectUploadsWithItsPassword) {
    QByteArray config(1000, '\0');
    config[25] = 1;
    config.replace(26, 64, scrambled("592613"));
    const QByteArray archive = pattern(450);
    ASSERT_TRUE(download(13, 0, archive));
    ASSERT_TRUE(download(12, 0, config));

    // A password differing in its last digit is refused with status 0.
    EXPECT_EQ(status(uploadRequest("592614")), 0);
    // The reply's 13-byte payload is status 01, the size C2 01 00 00 = 450, six zero bytes, then
    // block count 03 00. 450 bytes in blocks of 200 gives 3.
    const QByteArray reply = exchange(uploadRequest("592613"));
    // status 1, size 450, two unused fields, 3 blocks of 200
    EXPECT_EQ(reply, command(0x5A, 0x13, QByteArray::fromHex("01C20100000000000000000300")));
    QByteArray received;
    for (int i = 0; i < 3; ++i) {
        const QByteArray b = exchange(command(0x5A, 0x14, le(i, 2)));
        // Each upload block reply echoes the requested index, followed by a zero byte, before its
        // data.
        ASSERT_EQ(b.mid(5, 3), le(i, 2) + QByteArray(1, '\0'));
        // The data runs from byte 8 up to, but not including, the reply's last byte.
        received += b.mid(8, b.size() - 9);
    }
    EXPECT_EQ(received, archive);
    // Asking for block 3, one past the last, answers index FFFF followed by 00.
    EXPECT_EQ(exchange(command(0x5A, 0x14, le(3, 2))), command(0x5A, 0x14, QByteArray::fromHex("FFFF00")));
}

// Status 2 comes back both when the upload flag is off and in the plain stopped state.
TEST_F(PlcSimTransfer, UploadNotAllowedAnswersStatusTwo) {
    sim.update([](PlcState& s) { s = PlcState::uploadable("zip"); });
    sim.update([](PlcState& s) { s.uploadAllowed = false; });
    EXPECT_EQ(status(uploadRequest("592613")), 2);
    sim.update([](PlcState& s) { s = PlcState::stopped(); });
    EXPECT_EQ(status(uploadRequest("592613")), 2);
}

// The WrongBlockIndex fault answers a request for block 1 as block 2. After the RefuseBlock fault,
// block 1 still comes whole (9 framing bytes + 200 data) and block 2 gets the FFFF 00 refusal.
TEST_F(PlcSimTransfer, UploadBlockFaults) {
    sim.update([](PlcState& s) { s = PlcState::uploadable(pattern(500)); });
    sim.addFault(FaultKind::WrongBlockIndex, FaultTarget::command(0x14));
    EXPECT_EQ(exchange(command(0x5A, 0x14, le(1, 2))).mid(5, 2), le(2, 2));
    sim.addFault(FaultKind::RefuseBlock, FaultTarget::command(0x14), 1, 2);
    EXPECT_EQ(exchange(command(0x5A, 0x14, le(1, 2))).size(), 9 + 200);
    EXPECT_EQ(exchange(command(0x5A, 0x14, le(2, 2))), command(0x5A, 0x14, QByteArray::fromHex("FFFF00")));
}

// Faults aimed at a block or command of one section must ignore the same block or command in other
// sections.
TEST_F(PlcSimTransfer, FaultAimedAtABlockOfOneSectionWaitsForIt) {
    sim.addFault(Fault{FaultKind::Status, FaultTarget::block(0x11, 1).inSection(12), 1, 0});
    sim.addFault(Fault{FaultKind::BadChecksum, FaultTarget::command(0x12).inSection(13), 1, 0});
    // Block 1 of another section and the end of another section pass untouched.
    EXPECT_TRUE(download(11, 1, pattern(130)));
    const QByteArray data = pattern(130);
    ASSERT_EQ(status(begin(12, 1, 130, byteSum(data), 3)), 1);
    EXPECT_EQ(status(block(0, data.left(56))), 1);
    // Block 1 of section 12 is the aimed block: status 0, and the section is not stored.
    EXPECT_EQ(status(block(1, data.mid(56, 56))), 0);
    EXPECT_EQ(sim.state().section(12), nullptr);

    ASSERT_EQ(status(begin(13, 1, 130, byteSum(data), 3)), 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(status(block(i, data.mid(i * 56, 56))), 1);
    // The end of section 13 is hit by the BadChecksum fault. The next two checks show only the
    // final byte differs from the normal status-1 reply.
    const QByteArray end = exchange(command(0x5A, 0x12));
    EXPECT_NE(end, command(0x5A, 0x12, QByteArray(1, '\x01')));
    EXPECT_EQ(end.left(end.size() - 1), command(0x5A, 0x12, QByteArray(1, '\x01')).chopped(1));
}

// The announced size and block count in the upload reply come from these fields, not from the 450
// bytes held: 64 00 00 00 is 100, and the block count is 0.
TEST_F(PlcSimTransfer, UploadCanAnnounceOtherSizesThanItHolds) {
    sim.update([](PlcState& s) {
        s = PlcState::uploadable(pattern(450));
        s.announcedUploadSize = 100;
        s.announcedUploadBlocks = 0;
    });
    // status 1, size 100, two unused fields, no blocks
    EXPECT_EQ(exchange(uploadRequest("592613")),
              command(0x5A, 0x13, QByteArray::fromHex("01640000000000000000000000")));
}

// Aims each fault kind at block 1 of section 12 and checks that block 1 of section 11 and block 0
// of section 12 answer normally. Only the aimed block shows the fault.
TEST_F(PlcSimTransfer, EveryKindAimedAtABlockHitsThatBlockOnly) {
    using Check = std::function<void(TcpClient&, const QByteArray& request, const QByteArray& normal)>;
    // Builds a check that sends the request and compares the reply with a transform of the normal
    // reply. Comparing hex makes a mismatch readable in the test output.
    const auto changedTo = [](std::function<QByteArray(const QByteArray&)> expected) -> Check {
        return [expected](TcpClient& c, const QByteArray& request, const QByteArray& normal) {
            c.sendFrame(request);
            EXPECT_EQ(c.readFrame().toHex(), expected(normal).toHex());
        };
    };
    // Bytes between the 5-byte head and the trailing byte. Passing them back through `command`
    // rebuilds a frame with correct framing.
    const auto payload = [](const QByteArray& reply) { return reply.mid(5, reply.size() - 6); };
    // Normal reply with its status byte set to 0, reframed as a valid command 0x11 reply.
    const auto refused = [payload](const QByteArray& n) {
        QByteArray p = payload(n);
        p[0] = 0;
        return command(0x5A, 0x11, p);
    };
    static constexpr int kDelayMs = 300;
    const struct {
        const char* name;
        FaultKind kind;
        int value;
        Check check;
    } cases[] = {
        {"status", FaultKind::Status, 0, changedTo(refused)},
        {"refused block", FaultKind::RefuseBlock, 1, changedTo(refused)},
        {"bad checksum", FaultKind::BadChecksum, 0, changedTo([](const QByteArray& n) {
             QByteArray f = n;
             // Inverts every bit of the last byte, so it cannot equal the correct value.
             f[f.size() - 1] = static_cast<char>(~f.back());
             return f;
         })},
        {"wrong station", FaultKind::WrongStation, 0x33,
         changedTo([payload](const QByteArray& n) { return command(0x33, 0x11, payload(n)); })},
        {"wrong echo", FaultKind::WrongEcho, 0,
         changedTo([payload](const QByteArray& n) { return command(0x5A, 0x12, payload(n)); })},
        {"noise", FaultKind::Noise, 4,
         [](TcpClient& c, const QByteArray& request, const QByteArray& normal) {
             c.sendFrame(request);
             // Four zero bytes arrive before the normal TCP header and frame. This is why raw
             // bytes are read here instead of a frame.
             EXPECT_EQ(c.readBytes(4 + 6 + normal.size()), QByteArray(4, '\0') + tcpHeader(normal.size()) + normal);
         }},
        {"split reply", FaultKind::SplitReply, 1000,
         [](TcpClient& c, const QByteArray& request, const QByteArray& normal) {
             const QByteArray wire = tcpHeader(normal.size()) + normal;
             c.sendFrame(request);
             ASSERT_TRUE(c.socket().waitForReadyRead(5000));
             // With a 1000 ms split, only the first half is available when data first arrives; the
             // rest follows later.
             EXPECT_EQ(c.socket().bytesAvailable(), wire.size() / 2);
             EXPECT_EQ(c.readBytes(wire.size()), wire);
         }},
        {"delay", FaultKind::Delay, kDelayMs,
         [](TcpClient& c, const QByteArray& request, const QByteArray& normal) {
             QElapsedTimer sent;
             sent.start();
             c.sendFrame(request);
             EXPECT_EQ(c.readFrame(5000), normal);
             EXPECT_GE(sent.elapsed(), kDelayMs); // a lower bound only
         }},
        {"no reply", FaultKind::NoReply, 0,
         [](TcpClient& c, const QByteArray& request, const QByteArray&) {
             c.sendFrame(request);
             // A second request is sent after the block. Byte 4 of the next frame is the command
             // byte, so reading 1 rather than 0x11 shows the block got no reply while the link
             // still works.
             c.sendFrame(command(0x5A, 1));
             EXPECT_EQ(c.readFrame().at(4), 1);
         }},
        {"drop", FaultKind::Drop, 0,
         [](TcpClient& c, const QByteArray& request, const QByteArray&) {
             c.sendFrame(request);
             EXPECT_TRUE(c.waitClosed());
         }},
    };
    const QByteArray data = pattern(130);
    const QByteArray secondBlock = block(1, data.mid(kTcpBlock, kTcpBlock));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.update([](PlcState& s) { s = PlcState::stopped(); });
        // A fresh connection for each case, since noise, no reply and drop leave the previous one
        // unusable.
        client.socket().abort();
        ASSERT_TRUE(client.connectTo(port));
        sim.addFault(Fault{c.kind, FaultTarget::block(0x11, 1).inSection(12), 1, c.value});
        // Block 1 of another section gives the normal reply, and so does block 0 of the aimed one.
        ASSERT_EQ(status(begin(11, 1, 130, byteSum(data), 3)), 1);
        ASSERT_EQ(status(block(0, data.left(kTcpBlock))), 1);
        // The normal reply to block 1 is captured from section 11, which the fault does not
        // target. It is then the reference for the aimed case.
        const QByteArray normal = exchange(secondBlock);
        ASSERT_EQ(normal.at(5), 1);
        ASSERT_EQ(status(begin(12, 1, 130, byteSum(data), 3)), 1);
        ASSERT_EQ(status(block(0, data.left(kTcpBlock))), 1);
        c.check(client, secondBlock, normal);
        // Removes the fault in case the check never triggered it, so it can't hit the next case.
        sim.clearFaults();
    }
}

// A BadChecksum fault aimed at upload block 2 must leave block 1 intact and change only the last
// byte of block 2.
TEST_F(PlcSimTransfer, FaultAimedAtAnUploadBlockWaitsForIt) {
    sim.update([](PlcState& s) { s = PlcState::uploadable(pattern(500)); });
    sim.addFault(Fault{FaultKind::BadChecksum, FaultTarget::block(0x14, 2), 1, 0});
    const QByteArray first = exchange(command(0x5A, 0x14, le(1, 2)));
    // Rebuilding the frame from its own payload gives the same bytes only when the checksum byte
    // is correct.
    EXPECT_EQ(first, command(0x5A, 0x14, first.mid(5, first.size() - 6)));
    const QByteArray third = exchange(command(0x5A, 0x14, le(2, 2)));
    EXPECT_EQ(third.left(third.size() - 1), command(0x5A, 0x14, third.mid(5, third.size() - 6)).chopped(1));
    EXPECT_NE(third, command(0x5A, 0x14, third.mid(5, third.size() - 6)));
}
