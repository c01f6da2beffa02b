// The watch and output tabs dragged into windows of their own and the bars turned into tabbed documents while
// the monitor runs and refreshes the grid in front, then the program closed in that state. Under
// AddressSanitizer a window that outlived what it shows is reported where it reads it.
#include "comm/watchbar/CWatchBar.h"
#include "platform/widgets/CBCGPTabWnd.h"
#include "project/CProjectManager.h"
#include "project/OnlineMonitor.h"
#include "shell/CMainFrame.h"
#include "shell/COutputViewBar.h"
#include "shell/OnlineCommands.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/e2e/PlcSteps.h"
#include "tests/shell/lifetimes/WindowsRoad.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TabDrag.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace {

constexpr uint16_t kQx316MrId = 3120;
constexpr unsigned kTabbedDocument = 34516;

class DetachedWindowsTest : public WindowsRoad {
public:
    // The bar's title right-clicked and its tabbed-document entry chosen.
    bool ToDocument(QDockWidget& bar) {
        bar.raise();
        QWidget& title = *bar.titleBarWidget();
        const QPoint at(10, title.height() / 2);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, title.mapToGlobal(at));
        QApplication::sendEvent(&title, &request);
        QMenu* menu = nullptr;
        if (!ProcessEventsUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }))
            return false;
        for (QAction* entry : menu->actions())
            if (entry->data().toUInt() == kTabbedDocument) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
                return bar.isHidden();
            }
        menu->close();
        return false;
    }
    bool Monitoring() {
        const OnlineMonitor* monitor = Frame().GetDocument().GetMonitor();
        return monitor != nullptr && monitor->IsRunning();
    }
};

} // namespace

TEST_F(DetachedWindowsTest, TheProgramClosesWhileMonitoringWithTabsFloatingAndBarsAsDocuments) {
    SimulatedPlcLink link{SimulatedPlcLink::Kind::Tcp, PlcSteps::StoppedPlc(kQx316MrId),
                          SimulatedPlcLink::Folder::Current};
    NewProject(QStringLiteral("QX3-16MR"));
    PlcSteps::WatchAddresses(App(), {QStringLiteral("D100"), QStringLiteral("M0")});
    ASSERT_TRUE(App().ClickMenuCommand(OnlineCommands::kStartMonitor));
    ASSERT_TRUE(ProcessEventsUntil([this] { return Monitoring(); })) << "the monitor never started";

    CWatchBar& watch = *Frame().WatchBar();
    QWidget* floating = TabDrag::DragOff(*watch.Tabs(), 0);
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(TabDrag::BringToFront(*floating));
    const auto shown = [this] {
        const QString value = PlcSteps::WatchedValue(App(), QStringLiteral("M0"));
        return !value.isEmpty() && value != QStringLiteral("???");
    };
    ASSERT_TRUE(ProcessEventsUntil(shown)) << "the floating grid in front shows no values";

    ASSERT_TRUE(ToDocument(watch));
    COutputViewBar& output = *Frame().OutputBar();
    ASSERT_NE(TabDrag::DragOff(output.GetTabWindow(), 0), nullptr);
    ASSERT_TRUE(ToDocument(output));
    ASSERT_TRUE(ToDocument(*Frame().ProjectBar()));
    // Beside the main program's window.
    ASSERT_EQ(DocumentWindows().size(), 4);
    // The grid is refreshed in front again while the monitor goes on.
    ASSERT_TRUE(TabDrag::BringToFront(*floating));
    const int requests = link.Sim().log().size();
    ASSERT_TRUE(ProcessEventsUntil([&] { return link.Sim().log().size() >= requests + 4; }));
    ASSERT_TRUE(ProcessEventsUntil(shown));

    m_prompts.AnswerMessageBox(IDNO);
    App().Exit();
    EXPECT_TRUE(App().Exited());
    m_app.reset();
    EXPECT_EQ(m_prompts.Unanswered(), 0);
}
