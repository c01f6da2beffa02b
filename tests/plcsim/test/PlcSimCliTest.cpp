// The simulated PLC run by hand: the command line serves TCP on 127.0.0.1 and reports the model it is told.
#include "tests/plcsim/PlcState.h"
#include "tests/plcsim/test/PlcSimTestClients.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace plcsimtest;

namespace {

// The device id a plcsim_cli started with `arguments` reports over TCP; -1 when it did not serve.
int ReportedDevice(const QStringList& arguments) {
    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + "/plcsim_cli", QStringList{"--tcp", "0"} + arguments);
    if (!sim.waitForStarted() || !sim.waitForReadyRead())
        return -1;
    const QRegularExpressionMatch served =
        QRegularExpression(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)")).match(QString::fromLatin1(sim.readLine()));
    int device = -1;
    TcpClient client;
    if (served.hasMatch() && client.connectTo(static_cast<quint16>(served.captured(1).toUInt()))) {
        client.sendFrame(command(0x5A, 1));
        const QByteArray reply = client.readFrame();
        if (reply.size() == 17)
            device = static_cast<uint8_t>(reply[8]) | static_cast<uint8_t>(reply[9]) << 8;
    }
    sim.kill();
    sim.waitForFinished();
    return device;
}

TEST(PlcSimCli, ReportsAShippedModelUnlessToldAnother) {
    EXPECT_EQ(ReportedDevice({}), plcsim::PlcState::kDefaultDeviceId);
    EXPECT_EQ(ReportedDevice({"--model", "3140"}), 3140);
}

TEST(PlcSimCli, RefusesAModelIdBeyondSixteenBits) {
    for (const char* model : {"65536", "QX3", "-1"}) {
        QProcess sim;
        sim.start(QCoreApplication::applicationDirPath() + "/plcsim_cli", {"--tcp", "0", "--model", model});
        ASSERT_TRUE(sim.waitForFinished()) << model;
        EXPECT_EQ(sim.exitCode(), 2) << model;
    }
}

} // namespace
