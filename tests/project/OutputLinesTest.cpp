#include "project/base/OutputLineRecorder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(OutputLines, WithoutASinkLinesAreDropped) {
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
    // The workers wait for the GUI thread to take each line, so serve them until all lines are in.
    while (recorder.Lines().size() < kThreads * kLines)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (std::thread& thread : threads)
        thread.join();

    std::vector<int> next(kThreads, 0);
    for (const QString& line : recorder.Lines()) {
        const int t = line.section(u':', 0, 0).toInt();
        ASSERT_EQ(line.section(u':', 1).toInt(), next[t]) << line.toStdString();
        ++next[t];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kLines));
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
