#include "platform/GuiThread.h"

#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(GuiThread, SendFromAWorkerRunsOnTheGuiThreadAndReturnsTheValue) {
    int result = 0;
    bool workerSawGuiThread = true;
    ASSERT_TRUE((RunOnWorker([&] {
        workerSawGuiThread = OnGuiThread();
        result = GuiThread::Send([] { return OnGuiThread() ? 42 : -1; });
    })));
    EXPECT_FALSE(workerSawGuiThread);
    EXPECT_EQ(result, 42);
}

TEST(GuiThread, SendOnTheGuiThreadRunsAtOnceWithoutTheEventLoop) {
    bool queuedCallRan = false;
    GuiThread::Post([&] { queuedCallRan = true; });
    const QString result = GuiThread::Send([&] {
        EXPECT_FALSE(queuedCallRan);
        return QStringLiteral("direct");
    });
    EXPECT_EQ(result, u"direct");
    EXPECT_FALSE(queuedCallRan);
    ProcessEventsUntil([&] { return queuedCallRan; });
}

TEST(GuiThread, SendPassesAnExceptionBackToTheWorker) {
    QString caught;
    bool voidCallRan = false;
    ASSERT_TRUE((RunOnWorker([&] {
        try {
            GuiThread::Send([]() -> int { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& error) {
            caught = QString::fromLatin1(error.what());
        }
        GuiThread::Send([&] { voidCallRan = OnGuiThread(); });
    })));
    EXPECT_EQ(caught, u"refused");
    EXPECT_TRUE(voidCallRan);
}

TEST(GuiThread, PostKeepsTheOrderAndCarriesCopies) {
    constexpr int count = 2000;
    QStringList received;
    ASSERT_TRUE((RunOnWorker([&] {
        // One buffer rewritten for every message, as a polling loop would.
        QString buffer;
        for (int i = 0; i < count; ++i) {
            buffer = QString::number(i);
            GuiThread::Post([text = buffer, &received] {
                EXPECT_TRUE(OnGuiThread());
                received << text;
            });
        }
        buffer = QStringLiteral("overwritten");
    })));
    ASSERT_TRUE(ProcessEventsUntil([&] { return received.size() == count; }));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(received[i], QString::number(i));
}

TEST(GuiThread, ACallForAReceiverThatIsGoneIsDropped) {
    bool ran = false;
    auto* receiver = new QObject;
    GuiThread::Post(receiver, [&] { ran = true; });
    delete receiver;
    bool later = false;
    GuiThread::Post([&] { later = true; });
    ProcessEventsUntil([&] { return later; });
    EXPECT_FALSE(ran);
}
