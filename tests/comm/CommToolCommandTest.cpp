// The command-frame protocol against the simulated PLC on every link: request bytes, decoded replies,
// status refusals and the pauses before replies.
#include "config/model/ModuleSlotTable.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/plcsim/FrameBuilder.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

namespace {

// Payload that the state commands and the text read send after the command code.
const QByteArray kMagic = "Oskavi";

// Runs each test once per link kind. SetUp connects, so every test starts with a live session, and
// TearDown disconnects it.
class CommToolCommand : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { ASSERT_TRUE(tool.Connect(link.Settings())); }
    void TearDown() override { tool.Disconnect(); }

    // Builds the frame the tool is expected to send, addressed to the link's command station, so
    // tests can compare raw bytes.
    QByteArray Request(int code, const QByteArray& payload = {}) const {
        return commandFrame(static_cast<uint8_t>(link.CommandStation()), static_cast<uint8_t>(code), payload);
    }
    // Raw bytes of the newest logged request; the log must hold at least one entry.
    QByteArray LastRequest() { return link.Sim().log().entries().constLast().raw; }
    // What the tool slept apart from the serial link's quiet time before each request.
    uint64_t PauseSlept(int requests) { return clock.Slept() - (GetParam() == Kind::Pty ? 20u * requests : 0u); }

    // Declared first, so the clock is built before the link and tool and is destroyed after them.
    FakeClock clock;
    SimulatedPlcLink link{GetParam()};
    CQVCommTool tool;
};

struct StateCommand {
    const char* name;
    int code;
    // Pointer to a no-argument command of the tool; pauseMs is the sleep expected around it.
    bool (CQVCommTool::*call)();
    uint64_t pauseMs;
};

// In this order the PLC stays in its application until the last one.
const StateCommand kStateCommands[] = {{"stop", 2, &CQVCommTool::StopPlc, 0},
                                       {"run", 3, &CQVCommTool::RunPlc, 0},
                                       {"reset slaves", 9, &CQVCommTool::ResetSlaveModules, 1000},
                                       {"boot mode", 4, &CQVCommTool::EnterBootMode, 0}};

} // namespace

// In the first loop each command meets a status-0 reply, so it fails even though the full request
// with the magic is still sent. The checks after the loop show the PLC state did not change.
TEST_P(CommToolCommand, StateCommandsSendTheMagicAndNeedStatusOne) {
    for (const StateCommand& command : kStateCommands) {
        SCOPED_TRACE(command.name);
        link.Sim().addFault(FaultKind::Status, FaultTarget::command(command.code), 1, 0);
        EXPECT_FALSE((tool.*command.call)());
        EXPECT_EQ(LastRequest(), Request(command.code, kMagic));
    }
    const PlcState before = link.Sim().state();
    EXPECT_EQ(before.runState, 1);
    EXPECT_EQ(before.slaveResets, 0);
    EXPECT_EQ(before.mode, 1);

    for (const StateCommand& command : kStateCommands) {
        SCOPED_TRACE(command.name);
        // Each pause is measured between log sizes taken before and after the call, so the 20 ms
        // of serial quiet time per request cancels out.
        const uint64_t sleptBefore = PauseSlept(link.Sim().log().size());
        EXPECT_TRUE((tool.*command.call)());
        EXPECT_EQ(PauseSlept(link.Sim().log().size()) - sleptBefore, command.pauseMs);
        EXPECT_EQ(LastRequest(), Request(command.code, kMagic));
    }
    const PlcState after = link.Sim().state();
    EXPECT_EQ(after.runState, 0);
    EXPECT_EQ(after.slaveResets, 1);
    // With boot mode entered last, run state ends at 0 and the simulator sees one restart.
    EXPECT_TRUE(link.Sim().waitForRestarts(1));
}

TEST_P(CommToolCommand, PlcInfoIsDecodedWithStatusOneOrHundred) {
    link.Sim().update([](PlcState& s) {
        s.mode = 1;
        s.runState = 0;
        s.deviceId = 1052;
        s.reserved = 0xBEEF;
        s.mainVersion = 0x0203;
        s.systemVersion = 1005;
    });
    PlcInfo info;
    ASSERT_TRUE(tool.GetPlcInfo(info));
    EXPECT_EQ(LastRequest(), Request(1));
    EXPECT_EQ(info.Mode, 1);
    EXPECT_EQ(info.RunState, 0);
    EXPECT_EQ(info.DeviceId, 1052);
    EXPECT_EQ(info.Reserved, 0xBEEF);
    EXPECT_EQ(info.MainVersion, 0x0203);
    EXPECT_EQ(info.SystemVersion, 1005);

    // Status 100 is accepted like status 1, while status 0 makes the same call fail.
    link.Sim().addFault(FaultKind::Status, FaultTarget::command(1), 1, 100);
    EXPECT_TRUE(tool.GetPlcInfo(info));
    link.Sim().addFault(FaultKind::Status, FaultTarget::command(1), 1, 0);
    EXPECT_FALSE(tool.GetPlcInfo(info));
}

TEST_P(CommToolCommand, ModuleListFillsTheSlotsAfterItsPause) {
    // Records 0 and 2 are preset with INPUT 9 and ID 1234. The reply overwrites only ID and
    // firmware version, so INPUT survives.
    link.Sim().update([](PlcState& s) { s.modules = {{2011, 5}, {2020, 7}}; });
    ModuleSlotTable table;
    ModuleSlotRecord untouched;
    untouched.SetINPUT(9);
    untouched.SetID(1234);
    table.SetRecord(0, untouched);
    table.SetRecord(2, untouched);
    int count = -1;
    ASSERT_TRUE(tool.GetModuleList(table, count));
    EXPECT_EQ(LastRequest(), Request(8));
    // One request was sent, so PauseSlept removes 20 ms on the serial link and leaves the 100 ms
    // pause of the module list.
    EXPECT_EQ(PauseSlept(1), 100u);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(table.Record(0).ID(), 2011);
    EXPECT_EQ(table.Record(0).FirmVersion(), 5);
    EXPECT_EQ(table.Record(0).INPUT(), 9);
    EXPECT_EQ(table.Record(1).ID(), 2020);
    EXPECT_EQ(table.Record(1).FirmVersion(), 7);
    // Every entry is copied whatever the count.
    EXPECT_EQ(table.Record(2).ID(), 0);
    EXPECT_EQ(table.Record(2).INPUT(), 9);
}

TEST_P(CommToolCommand, PlcTextIsCopiedWhenItFits) {
    // Each call returns the next text: 7 bytes fit the 8-byte buffer, the empty one gives length
    // 0, and "12345" (5 bytes) fails against a 4-byte limit.
    link.Sim().update([](PlcState& s) { s.texts = {QByteArray("\xc4\xe3\xba\xc3 ok"), QByteArray(), "12345"}; });
    uint8_t text[8] = {};
    int length = -1;
    ASSERT_TRUE(tool.ReadPlcText(text, sizeof text, length));
    EXPECT_EQ(LastRequest(), Request(10, kMagic));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(text), length), QByteArray("\xc4\xe3\xba\xc3 ok"));
    ASSERT_TRUE(tool.ReadPlcText(text, sizeof text, length));
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(tool.ReadPlcText(text, 4, length));
}

TEST_P(CommToolCommand, DownloadedSectionArrivesWhole) {
    const QByteArray data = QByteArray::fromHex("00112233445566778899");
    // The checksum is the plain byte sum: 0x11 × (0+1+…+9) = 0x11 × 45 = 765.
    uint32_t sum = 0;
    for (char byte : data)
        sum += static_cast<uint8_t>(byte);
    ASSERT_TRUE(tool.BeginDownload(11, 0x0102, 2, static_cast<uint32_t>(data.size()), sum));
    // Section 11 is 0x0b and version 0x0102 goes little-endian as 02 01, followed by the size, the
    // sum and the 2-block count as LE16.
    QByteArray header = QByteArray::fromHex("0b0201");
    appendLe32(header, static_cast<uint32_t>(data.size()));
    appendLe32(header, sum);
    appendLe16(header, 2);
    EXPECT_EQ(LastRequest(), Request(0x10, header));
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    ASSERT_TRUE(tool.DownloadBlock(6, bytes, 0));
    // A block request carries its index as LE16, then the bytes: here index 0 and the first 6
    // bytes.
    EXPECT_EQ(LastRequest(), Request(0x11, QByteArray::fromHex("0000") + data.left(6)));
    ASSERT_TRUE(tool.DownloadBlock(4, bytes + 6, 1));
    ASSERT_TRUE(tool.EndDownload());
    EXPECT_EQ(LastRequest(), Request(0x12));

    const ReceivedSection* section = link.Sim().state().section(11);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->bytes, data);
    EXPECT_EQ(section->version, 0x0102);
    EXPECT_EQ(tool.DownloadErrorCode, 0);
}

TEST_P(CommToolCommand, DownloadRefusals) {
    link.Sim().update([](PlcState& s) { s.flashBytes = 100; });
    // 200 bytes do not fit the 100 bytes of flash, so the begin fails with kNoFlash.
    EXPECT_FALSE(tool.BeginDownload(11, 1, 1, 200, 0));
    EXPECT_EQ(tool.DownloadErrorCode, CQVCommTool::kNoFlash);
    link.Sim().update([](PlcState& s) { s.flashBytes = 1000; });
    ASSERT_TRUE(tool.BeginDownload(11, 1, 2, 4, 10));
    // The code stays until the owner clears it.
    EXPECT_EQ(tool.DownloadErrorCode, CQVCommTool::kNoFlash);

    // The fault passes the first block and refuses the second, as the two calls below show.
    link.Sim().addFault(FaultKind::RefuseBlock, FaultTarget::command(0x11), 1, 1);
    const uint8_t data[4] = {1, 2, 3, 4};
    EXPECT_TRUE(tool.DownloadBlock(2, data, 0));
    EXPECT_FALSE(tool.DownloadBlock(2, data + 2, 1));
    // The PLC did not get its bytes, so the section does not add up.
    EXPECT_FALSE(tool.EndDownload());
}

TEST_P(CommToolCommand, UploadReturnsTheArchiveInBlocks) {
    const QByteArray archive(450, 'z');
    // PlcState::uploadable replaces the whole state, so the serial station is set back to the
    // link's own to keep serial replies matching.
    link.Sim().update([&](PlcState& s) {
        s = PlcState::uploadable(archive);
        s.serialStation = SimulatedPlcLink::kStation;
    });
    uint8_t password[CQVCommTool::kPasswordSize] = {'5', '9', '2', '6', '1', '3'};
    uint32_t size = 0, reserved = 0;
    uint16_t reserved2 = 0, blocks = 0;
    uint8_t refused = 0;
    ASSERT_TRUE(tool.BeginUpload(password, size, reserved, reserved2, blocks, refused));
    // The request holds 0x0d, the six password characters and 10 zero bytes.
    EXPECT_EQ(LastRequest(), Request(0x13, QByteArray::fromHex("0d") + QByteArray("592613") + QByteArray(10, '\0')));
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(size, 450u);
    // Full blocks are 200 bytes (see the 100-byte buffer case below), so 450 bytes give 200 + 200
    // + 50 in 3 blocks.
    ASSERT_EQ(blocks, 3);

    QByteArray received;
    uint8_t block[256];
    for (uint16_t index = 0; index < blocks; ++index) {
        uint16_t length = 0;
        ASSERT_TRUE(tool.UploadBlock(index, block, sizeof block, length));
        received.append(reinterpret_cast<const char*>(block), length);
    }
    // The last block read was index 2, sent little-endian as 02 00.
    EXPECT_EQ(LastRequest(), Request(0x14, QByteArray::fromHex("0200")));
    EXPECT_EQ(received, archive);

    uint16_t length = 0;
    // A reply naming a different block index is refused.
    link.Sim().addFault(FaultKind::WrongBlockIndex, FaultTarget::command(0x14));
    EXPECT_FALSE(tool.UploadBlock(1, block, sizeof block, length));
    EXPECT_FALSE(tool.UploadBlock(1, block, 100, length)); // 200 bytes do not fit

    // One wrong character in the password fails BeginUpload outright.
    password[0] = 'x';
    EXPECT_FALSE(tool.BeginUpload(password, size, reserved, reserved2, blocks, refused));
}

TEST_P(CommToolCommand, UploadNotAllowedIsReportedAsRefused) {
    uint8_t password[CQVCommTool::kPasswordSize] = {};
    uint32_t size = 0, reserved = 0;
    uint16_t reserved2 = 0, blocks = 0;
    uint8_t refused = 0;
    // The default PLC state does not allow uploads: the exchange succeeds, but refused comes back
    // as 2.
    EXPECT_TRUE(tool.BeginUpload(password, size, reserved, reserved2, blocks, refused));
    EXPECT_EQ(refused, 2);
}

TEST_P(CommToolCommand, WrongEchoIsRefused) {
    // A wrong echo fails only the one reply; the next RunPlc passes.
    link.Sim().addFault(FaultKind::WrongEcho, FaultTarget::command(3));
    EXPECT_FALSE(tool.RunPlc());
    EXPECT_TRUE(tool.RunPlc());
}

// Test names come from KindName, so a failure reads as the link it ran on.
INSTANTIATE_TEST_SUITE_P(Links, CommToolCommand, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });
