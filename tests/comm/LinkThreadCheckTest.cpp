/*
 * Checks that blocking link calls are reported by name only when made on the thread taken as the
 * application's. Also checks that the connection failure text names USB apart from the other
 * links.
 */
#include "comm/LinkThreadCheck.h"
#include "comm/CCommBase.h"
#include "comm/CCommConfig.h"
#include "comm/ConnectionFailureBox.h"
#include "comm/CreateTransport.h"
#include "platform/PromptPort.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

TEST(LinkThreadCheckTest, BlockingLinkCallsOnTheApplicationsThreadAreReported) {
    QStringList reported;
    const LinkThreadCheck::ScopedHandler handler([&](const char* call) { reported << QString::fromLatin1(call); });
    CCommConfig settings;
    settings.ConnectionType = CCommConfig::kSerial;
    // The calls need not succeed; only the thread that makes them matters.
    settings.ComPortName = QStringLiteral("not a device path");
    const std::unique_ptr<CCommBase> link = CreateTransport(settings);
    uint8_t buffer[16];
    int length = 0;

    std::thread worker([&] {
        link->Open();
        link->Send("x", 1);
        link->ReceiveCommandFrame(buffer, sizeof buffer, 1);
        link->ReceiveModbusFrame(buffer, sizeof buffer, 1, length);
    });
    worker.join();
    EXPECT_TRUE(reported.isEmpty());

    link->Open();
    link->Send("x", 1);
    link->ReceiveCommandFrame(buffer, sizeof buffer, 1);
    link->ReceiveModbusFrame(buffer, sizeof buffer, 1, length);
    link->Close();
    // Close is not among the reported calls.
    EXPECT_EQ(reported, QStringList({"Open", "Send", "ReceiveCommandFrame", "ReceiveModbusFrame"}));
}

TEST(ConnectionFailureBoxTest, NamesUsbOrTheOtherLinksBeforeTheFailure) {
    // The loader returns the two texts the expectations are built from, and empty text for any
    // other id.
    PromptPort::SetStringLoader([](int id) {
        return id == 772 ? QStringLiteral("failed") : id == 846 ? QStringLiteral("serial/eth ") : QString();
    });
    EXPECT_EQ(ConnectionFailureText(CCommConfig::kUsb), QStringLiteral("USB  failed"));
    EXPECT_EQ(ConnectionFailureText(CCommConfig::kSerial), QStringLiteral("serial/eth failed"));
    EXPECT_EQ(ConnectionFailureText(CCommConfig::kEthernet), QStringLiteral("serial/eth failed"));
    // Restores the default loader so that later tests do not see these texts.
    PromptPort::ResetStringLoader();
}
