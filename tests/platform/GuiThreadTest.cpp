/*
 * Checks that GuiThread::Send runs a call on the GUI thread and hands back its value or its
 * exception, and that it runs the call at once when already there. It also checks that Post
 * delivers copies in order and drops a call whose receiver was deleted. Workers come from
 * RunOnWorker, WorkerThread or std::thread, and ProcessEventsUntil turns the event loop until
 * queued calls have run. A thread joining a WorkerThread answers that worker's sends and prompts
 * without any event loop. The shutdown tests close sends with GuiThread::Shutdown and rely on the
 * fixture's TearDown to open them again for the tests that follow.
 */
#include "platform/GuiThread.h"

#include "platform/PromptPort.h"
#include "platform/WorkerThread.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

// The worker records OnGuiThread for itself, so 42 proves that the call moved to another thread
// rather than running where it was sent.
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

// A queued call is posted first: Send must finish before that call runs, which shows a direct call
// rather than one passed through the event loop.
TEST(GuiThread, SendOnTheGuiThreadRunsAtOnceWithoutTheEventLoop) {
    bool queuedCallRan = false;
    GuiThread::Post([&] { queuedCallRan = true; });
    const QString result = GuiThread::Send([&] {
        EXPECT_FALSE(queuedCallRan);
        return QStringLiteral("direct");
    });
    EXPECT_EQ(result, u"direct");
    EXPECT_FALSE(queuedCallRan);
    EXPECT_TRUE(ProcessEventsUntil([&] { return queuedCallRan; }));
}

// After the thrown call, a second Send on the same worker must still run, so an exception leaves
// later sends working.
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
            // The capture copies buffer when the call is posted; buffer is overwritten afterwards,
            // so received[i] equal to i shows that each call carried its own copy, in posting
            // order.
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

// The second Post is a marker: once it has run, the earlier call would have run too had it been
// kept, so ran staying false means that call was dropped.
TEST(GuiThread, ACallForAReceiverThatIsGoneIsDropped) {
    bool ran = false;
    auto* receiver = new QObject;
    GuiThread::Post(receiver, [&] { ran = true; });
    delete receiver;
    bool later = false;
    GuiThread::Post([&] { later = true; });
    ASSERT_TRUE(ProcessEventsUntil([&] { return later; }));
    EXPECT_FALSE(ran);
}

namespace {

// Waits without running the event loop, as a GUI thread blocked in a wait would.
bool WaitWithoutEvents(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    while (!done()) {
        // The deadline makes a wait that never ends fail the test instead of hanging it.
        if (deadline.hasExpired())
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Shuts the sends down within the running test application, and opens them again afterwards.
class GuiThreadShutdownTest : public testing::Test {
protected:
    // Shutdown stays in force for the whole process, so without Reopen every later test's Send
    // would return at once.
    void TearDown() override { GuiThread::Detail::Reopen(); }
};

} // namespace

// The scripted prompts answer IDNO, and the results must come back in the order sent: 0, 1, 2.
TEST(GuiThread, AThreadJoiningAWorkerAnswersTheWorkersSendsAndPrompts) {
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDNO);
    std::vector<int> results;
    int answer = 0;
    WorkerThread worker;
    worker.Start([&] {
        for (int i = 0; i < 3; ++i)
            results.push_back(GuiThread::Send([i] { return OnGuiThread() ? i : -1; }));
        answer = PromptPort::MessageBox(QStringLiteral("停止编译？"), MB_YESNO);
    });
    // No event loop runs here: the join itself must answer the worker.
    worker.Join();
    EXPECT_EQ(results, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, u"停止编译？");
}

TEST_F(GuiThreadShutdownTest, ASendWaitingAtShutdownReturnsWithoutItsCallRunning) {
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    std::thread worker([&] { result = GuiThread::Send([&] { return ran = true, 42; }); });
    // Waiting until the send is counted as pending makes Shutdown meet a send in flight rather
    // than race its start; no events run, so the call cannot run first.
    ASSERT_TRUE(WaitWithoutEvents([] { return GuiThread::Detail::PendingSends() == 1; }));
    GuiThread::Shutdown();
    worker.join();
    // The abandoned Send returns a default value: 0 here, and an empty QString in the next test.
    EXPECT_EQ(result, 0);
    // The queued call is dropped too: it would reach into the worker's returned frame.
    bool later = false;
    GuiThread::Post([&] { later = true; });
    ASSERT_TRUE(ProcessEventsUntil([&] { return later; }));
    EXPECT_FALSE(ran);
    // Shutdown also leaves no send counted as pending.
    EXPECT_EQ(GuiThread::Detail::PendingSends(), 0);
}

TEST_F(GuiThreadShutdownTest, ASendAfterShutdownReturnsAtOnce) {
    GuiThread::Shutdown();
    bool ran = false;
    QString result = QStringLiteral("unset");
    std::thread worker([&] { result = GuiThread::Send([&] { return ran = true, QStringLiteral("ran"); }); });
    // The GUI thread does not run its event loop: the worker must not wait for it.
    worker.join();
    EXPECT_EQ(result, QString());
    EXPECT_FALSE(ran);
    // The GUI thread itself still runs its own calls.
    EXPECT_EQ(GuiThread::Send([] { return 5; }), 5);
}
