/*
 * Checks how output lines reach the current sink, here an OutputLineRecorder. GUI-thread lines
 * arrive at once. Worker-thread lines are queued and reach the sink in each thread's order when
 * events are processed, when the GUI thread adds a line, or on DeliverQueuedOutputLines. Each
 * recorder puts the previous sink back when it ends.
 */
#include "project/base/OutputLineRecorder.h"

#include "platform/GuiThread.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(OutputLines, WithoutASinkLinesAreDropped) {
    // Added while no recorder exists, so the later recorder must not receive it.
    AddOutputLine(QStringLiteral("nowhere"));
    OutputLineRecorder recorder;
    EXPECT_TRUE(recorder.Lines().isEmpty());
}

TEST(OutputLines, GuiThreadLinesArriveAtOnce) {
    OutputLineRecorder recorder;
    AddOutputLine(QStringLiteral("编译开始"));
    AddOutputLine(QString());
    EXPECT_EQ(recorder.Lines(), QStringList({QStringLiteral("编译开始"), QString()}));
}

TEST(OutputLines, LinesFromThreeThreadsArriveInOrder) {
    constexpr int kThreads = 3;
    constexpr int kLines = 200;
    OutputLineRecorder recorder;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                AddOutputLine(QStringLiteral("%1:%2").arg(t).arg(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // 3 × 200 = 600 lines, and worker lines need events processed before all of them arrive.
    ASSERT_TRUE(ProcessEventsUntil([&] { return recorder.Lines().size() == kThreads * kLines; }));

    // Threads may interleave, but thread t's lines must come as 0, 1, 2 and so on; next[t] holds
    // the index expected next from thread t.
    std::vector<int> next(kThreads, 0);
    for (const QString& line : recorder.Lines()) {
        const int t = line.section(u':', 0, 0).toInt();
        ASSERT_EQ(line.section(u':', 1).toInt(), next[t]) << line.toStdString();
        ++next[t];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kLines));
}

TEST(OutputLines, AWorkersLinesDoNotWaitForTheGuiThreadAndKeepTheirPlace) {
    OutputLineRecorder recorder;
    AddOutputLine(QStringLiteral("编译开始"));
    // The GUI thread runs no event loop while the worker adds its lines.
    std::thread worker([] {
        for (const char* line : {"user.c:3: error", "user.c:4: warning"})
            AddOutputLine(QString::fromLatin1(line));
    });
    worker.join();
    // With no events processed, the worker's lines are still queued after join.
    EXPECT_EQ(recorder.Lines(), QStringList{QStringLiteral("编译开始")});
    // A GUI-thread line first hands over the queued worker lines, so they land before it.
    AddOutputLine(QStringLiteral("编译结束"));
    EXPECT_EQ(recorder.Lines(), QStringList({QStringLiteral("编译开始"), QStringLiteral("user.c:3: error"),
                                             QStringLiteral("user.c:4: warning"), QStringLiteral("编译结束")}));
    // The drain already posted finds nothing left to add.
    bool later = false;
    // Waiting for a task posted now lets earlier posted work run first; a count still at 4 means
    // nothing was added twice.
    GuiThread::Post([&] { later = true; });
    ASSERT_TRUE(ProcessEventsUntil([&] { return later; }));
    EXPECT_EQ(recorder.Lines().size(), 4);
}

TEST(OutputLines, ScopedSinkPutsThePreviousOneBack) {
    OutputLineRecorder outer;
    {
        OutputLineRecorder inner;
        AddOutputLine(QStringLiteral("inner"));
        EXPECT_EQ(inner.Lines(), QStringList{QStringLiteral("inner")});
    }
    AddOutputLine(QStringLiteral("outer"));
    EXPECT_EQ(outer.Lines(), QStringList{QStringLiteral("outer")});
}

TEST(OutputLines, QueuedLinesReachTheSinkTheyWereSentToBeforeItIsReplaced) {
    OutputLineRecorder before;
    std::thread([] { AddOutputLine(QStringLiteral("worker line")); }).join();
    {
        OutputLineRecorder after;
        // The line was queued for `before`, so it does not go to `after`, even though `after` is
        // current here.
        QCoreApplication::processEvents();
        EXPECT_TRUE(after.Lines().isEmpty());
    }
    EXPECT_EQ(before.Lines(), QStringList{QStringLiteral("worker line")});
}

TEST(OutputLines, DeliverQueuedLinesHandsThemOverWithoutTheEventLoop) {
    OutputLineRecorder recorder;
    std::thread([] { AddOutputLine(QStringLiteral("late")); }).join();
    DeliverQueuedOutputLines();
    EXPECT_EQ(recorder.Lines(), QStringList{QStringLiteral("late")});
}
