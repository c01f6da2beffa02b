#pragma once
#include "comm/CPlcMonitor.h"
#include "shell/OnlineCommands.h"
#include "shell/PlcInformation.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/RoadApp.h"
#include "tests/support/ScriptedPrompts.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// The main program on a saved project of the QX3-16MR with the simulated PLC (stopped, of that model) on the
// link of the test parameter, as the tests of the PLC link's turns use it. Message boxes nobody scripted are
// answered as a user who goes on would answer them. While the window shows that it waits for the monitor's
// request under way (the wait cursor and the status-bar text), a reply the simulated PLC holds back is let go:
// so the monitor is caught in the middle of a request and the test goes on without sleeping.
class LinkTurnsFixture : public ::testing::TestWithParam<SimulatedPlcLink::Kind> {
protected:
    static constexpr uint16_t kModelId = 3120;
    static constexpr unsigned kStartMonitor = OnlineCommands::kStartMonitor;
    static constexpr unsigned kStopMonitor = OnlineCommands::kStopMonitor;
    static constexpr unsigned kRunPlc = OnlineCommands::kRunPlc;
    static constexpr unsigned kStopPlc = OnlineCommands::kStopPlc;
    static constexpr unsigned kPlcInformation = PlcInformation::kCommand;
    // The status-bar text while the window waits for the monitor.
    static constexpr int kWaitingText = 975;

    void SetUp() override;
    void TearDown() override;

    CMainFrame& Frame() const { return app.Frame(); }
    CPlcMonitor& Monitor() const;
    plcsim::Simulator& Sim() { return link->Sim(); }
    bool Enabled(unsigned command) const;
    // Whether the window shows that it waits for the monitor's request under way.
    bool ShowsLinkWait() const;
    // A start asked for and not answered yet: monitoring is off and cannot be started.
    bool StartUnderWay() const;
    // Monitoring on, a state shown.
    bool StartMonitoring();
    // Monitoring off (a start under way ends first).
    void StopMonitoring();
    // Holds back the reply to the next request with this command code (any request: -1) and returns once the
    // request has come.
    bool HoldNextRequest(int code, const std::function<void()>& ask);
    // The texts of the message boxes shown after the first `from` prompts.
    QStringList MessagesFrom(qsizetype from) const;

    E2eProgramFolder folder;
    std::unique_ptr<SimulatedPlcLink> link;
    ScriptedPrompts prompts;
    GuiThreadLinkCheck noLinkCallOnGui;
    RoadApp app{folder};

private:
    QTimer m_release;
};
