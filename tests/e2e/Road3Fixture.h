/*
 * Gives each Road 3 link test a fixture whose SetUp runs three Road steps (start the app, create a
 * QX3-16MR project, save it to `project`), so every test starts from a saved, open project with a
 * simulated PLC reachable over TCP. `folder` is declared before `app` and `project`, which are
 * built from it. The helpers report the monitor's state, the link pane's text and the messages
 * shown after a given prompt count.
 */
#pragma once
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "shell/CMainFrame.h"
#include "shell/CMainStatusBar.h"
#include "tests/comm/GuiThreadLinkCheck.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/E2eProgramFolder.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/e2e/ProjectSteps.h"
#include "tests/e2e/Road.h"
#include "tests/e2e/RoadApp.h"
#include "tests/e2e/ShownMessages.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

// Road 3's start: a saved project of QX3-16MR with the simulated PLC on TCP.
class Road3LinkTest : public ::testing::Test {
protected:
    // Device id passed to StoppedPlc so the simulated PLC answers as this model.
    static constexpr uint16_t kQx316MrId = 3120;

    void SetUp() override {
        road.Step("start", [&] { ASSERT_TRUE(app.Started()); });
        road.Step("new project on QX3-16MR",
                  [&] { ProjectSteps::NewProject(app, prompts, QStringLiteral("QX3-16MR")); });
        road.Step("save", [&] { ProjectSteps::SaveAs(app, prompts, project); });
    }
    QStringList MessagesFrom(qsizetype first) const { return MessagesShownSince(prompts, first); }
    bool Monitoring() const {
        const OnlineMonitor* monitor = app.Frame().GetDocument().GetMonitor();
        // A document without a monitor counts as not monitoring.
        return monitor && monitor->IsRunning();
    }
    QString LinkPane() const { return app.Frame().GetStatusBar()->GetPaneText(CMainStatusBar::kLinkStatePane); }

    E2eProgramFolder folder;
    SimulatedPlcLink link{SimulatedPlcLink::Kind::Tcp, PlcSteps::StoppedPlc(kQx316MrId),
                          SimulatedPlcLink::Folder::Current};
    ScriptedPrompts prompts;
    GuiThreadLinkCheck noLinkCallOnGui;
    RoadApp app{folder};
    Road road;
    const QString project = folder.WorkPath(QStringLiteral("故障.szp"));
};
