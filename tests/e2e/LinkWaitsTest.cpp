// While the window waits for the online monitor's request under way, it paints and shows that it waits, and a
// start that comes meanwhile (from a queued command run under a message box another thread shows) waits for the
// stop to return.
#include "platform/GuiThread.h"
#include "platform/PromptPort.h"
#include "shell/CMainFrame.h"
#include "shell/CMainStatusBar.h"
#include "tests/e2e/LinkTurnsFixture.h"
#include "tests/support/EventLoop.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

using Kind = SimulatedPlcLink::Kind;
using plcsim::FaultKind;
using plcsim::FaultTarget;

constexpr int kIdleText = 57345;

// Counts the paints of a widget that happen while a condition holds.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget& widget, std::function<bool()> during) : m_during(std::move(during)) {
        widget.installEventFilter(this);
    }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_during())
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_during;
    int m_count = 0;
};

class LinkWaitsTest : public LinkTurnsFixture {};

TEST_P(LinkWaitsTest, AStopWaitingForASilentPlcKeepsTheWindowPaintingAndShowsThatItWaits) {
    link->ChangeSettings([](CCommConfig& s) { s.TimeOut = SimulatedPlcLink::kShortTimeOutMs; });
    ASSERT_TRUE(StartMonitoring());
    QLabel& message = *Frame().GetStatusBar()->Pane(0);
    const PaintCounter paints(message, [this] { return ShowsLinkWait(); });
    // Silent from now on; once a request has come, the monitor waits for its reply.
    Sim().addFault(FaultKind::NoReply, FaultTarget::any(), 0);
    const int from = Sim().log().size();
    ASSERT_TRUE(ProcessEventsUntil([&] { return Sim().log().size() > from; }));

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(app.ClickMenuCommand(kStopMonitor));
    std::printf("the stop waited %lld ms for a PLC that does not answer (time-out %d ms)\n",
                static_cast<long long>(clock.elapsed()), SimulatedPlcLink::kShortTimeOutMs);
    EXPECT_GT(paints.Count(), 0);
    EXPECT_FALSE(Monitor().IsRunning());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(message.text(), PromptPort::LoadString(kIdleText));
}

TEST_P(LinkWaitsTest, AStartQueuedUnderABoxShownWhileAStopWaitsFollowsTheStop) {
    ASSERT_TRUE(StartMonitoring());
    ASSERT_TRUE(HoldNextRequest(-1, [] {}));
    bool startAskedInBox = false;
    bool offInBox = false;
    prompts.AnswerMessageBox([&](const MessageBoxRequest&) {
        // A box runs an event loop of its own, where the queued start comes.
        startAskedInBox = ProcessEventsUntil([&] { return !Enabled(kStartMonitor); });
        offInBox = !Monitor().IsRunning();
        return IDOK;
    });
    // As a build does: the stop command queued, a message box shown from another thread, the start queued.
    Frame().PostFrameCommand(kStopMonitor);
    std::atomic<bool> boxAnswered{false};
    std::thread reporter([&] {
        PromptPort::MessageBox(QStringLiteral("report"));
        boxAnswered = true;
    });
    while (GuiThread::Detail::PendingSends() == 0)
        std::this_thread::yield();
    Frame().PostFrameCommand(kStartMonitor);
    const bool started = ProcessEventsUntil([&] { return boxAnswered.load() && Monitor().IsRunning(); });
    reporter.join();
    EXPECT_TRUE(startAskedInBox);
    EXPECT_TRUE(offInBox);
    EXPECT_TRUE(started);
    EXPECT_EQ(Sim().collisions().total(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pty, LinkWaitsTest, ::testing::Values(Kind::Pty),
                         [](const auto& info) { return std::string(KindName(info.param)); });

} // namespace
