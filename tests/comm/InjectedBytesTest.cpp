// The links over a scripted channel: replies injected as bytes reach the protocol as they would from a
// port or a socket, and requests leave framed.
#include "comm/CCommConfig.h"
#include "comm/CCommEthernet.h"
#include "comm/CCommSerial.h"
#include "comm/CQVCommTool.h"
#include "tests/comm/ScriptedLinkChannel.h"
#include "tests/plcsim/FrameBuilder.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

namespace {

QByteArray InfoReply(int station) {
    // Mode 1, stopped, device 1038, main version 3, system version 25.
    return plcsim::commandFrame(station, 1, QByteArray::fromHex("640101 0E04 0000 0300 1900"));
}

QByteArray EthernetPacket(const QByteArray& frame) {
    return QByteArray::fromHex("00000002") + char(frame.size() >> 8) + char(frame.size() & 0xFF) + frame;
}

} // namespace

TEST(InjectedBytes, SerialRepliesFindTheirStationAfterNoise) {
    const FakeClock clock;
    CCommConfig settings;
    settings.Station = 9;
    auto serial = std::make_unique<CCommSerial>();
    serial->Configure(&settings);
    const ScriptedLinkChannel* line = AttachScripted(*serial, QByteArray::fromHex("00FF0912") + InfoReply(9));
    CQVCommTool tool;
    tool.Attach(std::move(serial));
    PlcInfo info;
    ASSERT_TRUE(tool.GetPlcInfo(info));
    EXPECT_EQ(info.DeviceId, 1038);
    EXPECT_EQ(info.SystemVersion, 25);
    EXPECT_EQ(line->Written(), plcsim::commandFrame(9, 1, {}));
    // Nothing left: the next exchange fails as on a silent line.
    EXPECT_FALSE(tool.GetPlcInfo(info));
}

TEST(InjectedBytes, EthernetRepliesAreTakenByTheirHeader) {
    auto ethernet = std::make_unique<CCommEthernet>();
    ScriptedLinkChannel* connection = AttachScripted(*ethernet, EthernetPacket(InfoReply(0x5A)));
    CQVCommTool tool;
    tool.Attach(std::move(ethernet));
    PlcInfo info;
    ASSERT_TRUE(tool.GetPlcInfo(info));
    EXPECT_EQ(info.MainVersion, 3);
    EXPECT_EQ(connection->Written(), EthernetPacket(plcsim::commandFrame(0x5A, 1, {})));
    // A header announcing more than a packet holds is refused before anything is read after it.
    connection->Feed(QByteArray::fromHex("0000000204FF") + QByteArray(2000, '\0'));
    EXPECT_FALSE(tool.GetPlcInfo(info));
    EXPECT_EQ(connection->Unread(), 2000);
}
