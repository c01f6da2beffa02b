// The firmware update's restart model: boot command, system section, return in the expected mode.
#include "tests/plcsim/test/PlcSimTcpFixture.h"

using namespace plcsim;
using namespace plcsimtest;

namespace {

class PlcSimRestart : public PlcSimTcpFixture {
protected:
    // The state is set before the fixture's SetUp starts the server and connects the client.
    void SetUp() override {
        sim.update([](PlcState& s) {
            s = PlcState::running();
            s.restart.offlineMs = -1; // each restart waits for releaseRestart()
        });
        PlcSimTcpFixture::SetUp();
    }

    // Connects a fresh client after a restart and reads (mode, system version).
    std::pair<int, int> reconnectAndReadInfo() {
        // Kept in a member so the connection outlives this call, letting a test go on sending on
        // it, as sendSystemSection(*fresh, ...) does.
        fresh = std::make_unique<TcpClient>();
        // The pair -1, -1 marks a failed connect or a short reply, so a comparison with a real
        // pair fails.
        if (!fresh->connectTo(port))
            return {-1, -1};
        fresh->sendFrame(command(0x5A, 1));
        const QByteArray info = fresh->readFrame();
        if (info.size() != 17)
            return {-1, -1};
        // Byte 6 is the mode, and bytes 14 and 15 are the system version, low byte first: 1E 00
        // reads as 30.
        return {static_cast<std::uint8_t>(info.at(6)),
                static_cast<std::uint8_t>(info.at(14)) | static_cast<std::uint8_t>(info.at(15)) << 8};
    }

    void sendSystemSection(TcpClient& c, int version) {
        // Forty bytes of 0x02 sum to 80, which appears as 0x50 beside the size 0x28 (40) in the
        // start request.
        const QByteArray data(40, '\x02');
        for (const QByteArray& request :
             {command(0x5A, 0x10,
                      QByteArray::fromHex("01") + QByteArray(1, static_cast<char>(version)) +
                          QByteArray::fromHex("002800000050000000"
                                              "0100")),
              command(0x5A, 0x11, QByteArray::fromHex("0000") + data), command(0x5A, 0x12)}) {
            // Each step (start, one block, finish) must answer status 1. An ASSERT here ends only
            // this helper, not the test that called it.
            c.sendFrame(request);
            ASSERT_EQ(c.readFrame().at(5), 1) << request.toHex().toStdString();
        }
    }

    std::unique_ptr<TcpClient> fresh;
};

} // namespace

TEST_F(PlcSimRestart, BootThenSystemSectionThenNewVersion) {
    // Code 2 with the magic sets the run state to 1, which the end of the test still finds after
    // both restarts.
    client.sendFrame(command(0x5A, 2, kMagic));
    ASSERT_EQ(client.readFrame().at(5), 1);
    // Code 4 with the magic is answered with status 1 before the simulator goes offline.
    client.sendFrame(command(0x5A, 4, kMagic));
    EXPECT_EQ(client.readFrame(), command(0x5A, 4, QByteArray(1, '\x01')));

    // Offline: the connection is closed and new ones are refused until the restart ends.
    ASSERT_TRUE(sim.waitOnline(false));
    EXPECT_TRUE(client.waitClosed());
    TcpClient refused;
    EXPECT_FALSE(refused.connectTo(port));
    sim.releaseRestart();
    // The boot restart comes back in mode 0, with the system version still 30.
    EXPECT_EQ(reconnectAndReadInfo(), std::make_pair(0, 30));

    // The update itself starts the second restart; no boot command is sent for it.
    sendSystemSection(*fresh, 33);
    ASSERT_TRUE(sim.waitOnline(false));
    sim.releaseRestart();
    // Back in mode 1 with the section's version, and restarts() counts both restarts.
    EXPECT_EQ(reconnectAndReadInfo(), std::make_pair(1, 33));
    EXPECT_EQ(sim.restarts(), 2);
    EXPECT_EQ(sim.state().runState, 1);
}

TEST_F(PlcSimRestart, GenerationBAddsOneThousand) {
    // With the current version at 1005, the section's version 7 comes back as 1007.
    sim.update([](PlcState& s) {
        s.systemVersion = 1005;
        s.runState = 1;
    });
    sendSystemSection(client, 7);
    sim.releaseRestart();
    EXPECT_EQ(reconnectAndReadInfo(), std::make_pair(1, 1007));
}

TEST_F(PlcSimRestart, WrongModeSwitches) {
    // The boot restart then comes back in mode 1 instead of 0.
    sim.update([](PlcState& s) { s.restart.stayInApplicationOnBoot = true; });
    client.sendFrame(command(0x5A, 4, kMagic));
    ASSERT_EQ(client.readFrame().at(5), 1);
    sim.releaseRestart();
    EXPECT_EQ(reconnectAndReadInfo().first, 1);

    // The update restart then comes back in mode 0 instead of 1.
    sim.update([](PlcState& s) { s.restart.bootAfterUpdate = true; });
    sendSystemSection(*fresh, 31);
    sim.releaseRestart();
    EXPECT_EQ(reconnectAndReadInfo(), std::make_pair(0, 31));
}

TEST_F(PlcSimRestart, TimedRestartComesBackByItself) {
    // With a 50 ms offline time no releaseRestart is needed; waitForRestarts and waitOnline wait
    // for the simulator's own return.
    sim.update([](PlcState& s) { s.restart.offlineMs = 50; });
    client.sendFrame(command(0x5A, 4, kMagic));
    ASSERT_EQ(client.readFrame().at(5), 1);
    ASSERT_TRUE(sim.waitForRestarts(1));
    ASSERT_TRUE(sim.waitOnline(true));
    EXPECT_EQ(reconnectAndReadInfo().first, 0);
}

TEST_F(PlcSimRestart, NeverReturnStaysOffline) {
    sim.update([](PlcState& s) {
        // restarts() stays 0 below, so, as these tests use it, the counter grows only when a
        // restart ends.
        s.restart.offlineMs = 0;
        s.restart.neverReturn = true;
    });
    client.sendFrame(command(0x5A, 4, kMagic));
    ASSERT_EQ(client.readFrame().at(5), 1);
    ASSERT_TRUE(sim.waitOnline(false));
    EXPECT_FALSE(sim.online());
    EXPECT_FALSE(sim.usb().open());
    TcpClient refused;
    EXPECT_FALSE(refused.connectTo(port));
    EXPECT_EQ(sim.restarts(), 0);
}

TEST_F(PlcSimRestart, UsbReadsTheBootReplyThenOpensFailUntilTheRestartEnds) {
    ASSERT_TRUE(sim.usb().open());
    ASSERT_TRUE(sim.usb().write(command(0x5A, 4, kMagic)));
    // The boot reply can still be read over USB before the link goes down.
    EXPECT_EQ(sim.usb().read(256, 5000), command(0x5A, 4, QByteArray(1, '\x01')));
    ASSERT_TRUE(sim.waitOnline(false));
    EXPECT_FALSE(sim.usb().open());
    sim.releaseRestart();
    ASSERT_TRUE(sim.usb().open());
    ASSERT_TRUE(sim.usb().write(command(0x5A, 1)));
    // Byte 6 of the info reply, the mode, is 0 after the boot restart.
    EXPECT_EQ(sim.usb().read(256, 5000).at(6), 0);
}

TEST_F(PlcSimRestart, SettlingAfterTheReplyFindsTheRestartBegun) {
    client.sendFrame(command(0x5A, 4, kMagic));
    ASSERT_EQ(client.readFrame().at(5), 1);
    // No waiting on a condition: the step that wrote the reply has begun the restart once it is over.
    sim.settle();
    EXPECT_FALSE(sim.online());
    TcpClient refused;
    EXPECT_FALSE(refused.connectTo(port));
    sim.releaseRestart();
    // releaseRestart has brought the simulator back by the time it returns, so no wait is needed
    // here.
    EXPECT_TRUE(sim.online());
    EXPECT_EQ(sim.restarts(), 1);
}

TEST_F(PlcSimRestart, UpdateWaitingForTheResetKeyKeepsTheSectionWithoutRestart) {
    sim.update([](PlcState& s) {
        s.runState = 1;
        s.restart.updateWaitsForResetKey = true;
    });
    sendSystemSection(client, 33);
    // The section is kept, but the simulator stays online and the system version is still 30.
    EXPECT_NE(sim.state().section(1), nullptr);
    EXPECT_TRUE(sim.online());
    EXPECT_EQ(sim.state().systemVersion, 30);
    EXPECT_EQ(sim.restarts(), 0);
}
