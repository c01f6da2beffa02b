#include "platform/GuiThread.h"

#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

bool OnGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Runs `work` on a worker thread while the GUI thread keeps its event loop going, then joins it.
void RunWorker(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    const bool finished = ProcessEventsUntil([&] { return done.load(); });
    worker.join();
    ASSERT_TRUE(finished);
}

} // namespace

TEST(GuiThread, SendFromAWorkerRunsOnTheGuiThreadAndReturnsTheValue) {
    int result = 0;
    bool workerSawGuiThread = true;
    RunWorker([&] {
        workerSawGuiThread = OnGuiThread();
        result = GuiThread::Send([] { return OnGuiThread() ? 42 : -1; });
    });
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
    RunWorker([&] {
        try {
            GuiThread::Send([]() -> int { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error& error) {
            caught = QString::fromLatin1(error.what());
        }
        GuiThread::Send([&] { voidCallRan = OnGuiThread(); });
    });
    EXPECT_EQ(caught, u"refused");
    EXPECT_TRUE(voidCallRan);
}

TEST(GuiThread, PostKeepsTheOrderAndCarriesCopies) {
    constexpr int count = 2000;
    QStringList received;
    std::atomic<bool> allPosted{false};
    std::thread worker([&] {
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
        allPosted = true;
    });
    const bool arrived = ProcessEventsUntil([&] { return allPosted && received.size() == count; });
    worker.join();
    ASSERT_TRUE(arrived);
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
