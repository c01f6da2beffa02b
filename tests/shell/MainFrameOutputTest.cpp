// The main frame's output bar: its place and the output lines it shows while the frame lives.
#include "project/base/OutputLines.h"
#include "shell/COutputList.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/MainFrameFixture.h"
#include "tests/support/EventLoop.h"

namespace {
using MainFrameOutputTest = MainFrameFixture;
} // namespace

TEST_F(MainFrameOutputTest, OutputLinesReachTheOutputBarWhileTheFrameLives) {
    auto frame = MakeFrame();
    COutputViewBar* bar = frame->OutputBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(frame->dockWidgetArea(bar), Qt::BottomDockWidgetArea);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("输出"));

    AddOutputLine(QStringLiteral("编译开始"));
    ASSERT_TRUE(RunOnWorker([] { AddOutputLine(QStringLiteral("user.c:3: error")); }));
    const COutputList& list = bar->GetOutputList();
    ASSERT_TRUE(ProcessEventsUntil([&list] { return list.count() == 2; }));
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("编译开始"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("user.c:3: error"));

    frame.reset();
    // Without a main window the lines are dropped.
    ASSERT_TRUE(RunOnWorker([] { AddOutputLine(QStringLiteral("dropped")); }));
}
