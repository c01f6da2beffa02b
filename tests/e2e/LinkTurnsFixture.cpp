/*
 * Sets up a saved QX3-16MR project with a simulated stopped PLC on the parameter's link kind. It
 * also runs a 2 ms timer that lets held replies go only while the window shows it is waiting for
 * the link. Helpers start and stop monitoring, read command states and hold the next request.
 * Others collect message texts. TearDown clears faults and held replies before it stops
 * monitoring, so a request in flight can finish.
 */
#include "tests/e2e/LinkTurnsFixture.h"

#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"
#include "shell/CMainStatusBar.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/support/EventLoop.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
constexpr int kReleaseTickMs = 2;
constexpr int kOfflineText = 586;
} // namespace

void LinkTurnsFixture::SetUp() {
    link = std::make_unique<SimulatedPlcLink>(GetParam(), PlcSteps::StoppedPlc(kModelId),
                                              SimulatedPlcLink::Folder::Current);
    ASSERT_TRUE(app.Started());
    ProjectSteps::NewProject(app, prompts, QStringLiteral("QX3-16MR"));
    ProjectSteps::SaveAs(app, prompts, folder.WorkPath(QStringLiteral("plant.szp")));
    // A held reply stays held until the window shows the wait, so the test can watch the monitor
    // mid-request.
    QObject::connect(&m_release, &QTimer::timeout, [this] {
        if (ShowsLinkWait())
            Sim().releaseHeldReplies();
    });
    m_release.start(kReleaseTickMs);
}

void LinkTurnsFixture::TearDown() {
    // The timer stops first so it releases nothing more; faults are cleared so no new reply is
    // held, then the held ones go so a pending start can end.
    m_release.stop();
    Sim().clearFaults();
    Sim().releaseHeldReplies();
    StopMonitoring();
}

CPlcMonitor& LinkTurnsFixture::Monitor() const {
    // The reference dynamic_cast throws std::bad_cast when the document's monitor is of another
    // type.
    return dynamic_cast<CPlcMonitor&>(*Frame().GetDocument().GetMonitor());
}

bool LinkTurnsFixture::Enabled(unsigned command) const {
    return Frame().Router().Update(command).IsEnabled();
}

bool LinkTurnsFixture::ShowsLinkWait() const {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // Both the wait cursor and the status-bar text must show; either one alone does not count.
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor &&
           Frame().GetStatusBar()->GetPaneText(0) == PromptPort::LoadString(kWaitingText);
}

bool LinkTurnsFixture::StartMonitoring() {
    const QString offline = PromptPort::LoadString(kOfflineText);
    if (!app.ClickMenuCommand(kStartMonitor))
        return false;
    // Started only when the monitor runs and the link pane shows something other than the offline
    // text.
    return ProcessEventsUntil([&] {
        return Monitor().IsRunning() && Frame().GetStatusBar()->GetPaneText(CMainStatusBar::kLinkStatePane) != offline;
    });
}

bool LinkTurnsFixture::StartUnderWay() const {
    return !Monitor().IsRunning() && !Enabled(kStartMonitor);
}

void LinkTurnsFixture::StopMonitoring() {
    // A start under way ends first, so the Stop command meets a settled state.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !StartUnderWay(); }));
    if (Monitor().IsRunning()) {
        EXPECT_TRUE(app.ClickMenuCommand(kStopMonitor));
    }
    EXPECT_FALSE(Monitor().IsRunning());
}

bool LinkTurnsFixture::HoldNextRequest(int code, const std::function<void()>& ask) {
    // A negative code holds any request. The fault is added before ask() so the request it sends
    // is held. The result is false if the wait gives up first.
    Sim().addFault(plcsim::FaultKind::Hold, code < 0 ? plcsim::FaultTarget::any() : plcsim::FaultTarget::command(code));
    ask();
    return ProcessEventsUntil([&] { return Sim().heldReplies() > 0; });
}

QStringList LinkTurnsFixture::MessagesFrom(qsizetype from) const {
    QStringList texts;
    // Only message boxes at index from or later count; other prompt kinds are skipped.
    for (qsizetype i = from; i < prompts.Shown().size(); ++i)
        if (prompts.Shown()[i].kind == ShownPrompt::Kind::MessageBox)
            texts << prompts.Shown()[i].text;
    return texts;
}
