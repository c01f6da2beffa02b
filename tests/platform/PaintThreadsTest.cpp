// A thread of Qt's pool that fails to start although a place for it was free (here: no memory for its stack) is
// found as it fails: the painting threads are then reported as not started, so that the program ends at once.
#include "platform/PaintThreads.h"

#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// The address space the process has mapped now, in bytes.
rlim_t MappedBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').first().toULongLong()) * 1024;
    return 0;
}

// Leaves the process a megabyte to map beyond what it has: a thread's stack no longer fits, a child process does.
void LeaveNoRoomForAStack() {
    const rlim_t mapped = MappedBytes();
    ASSERT_GT(mapped, rlim_t(0));
    const rlimit limit{mapped + (rlim_t(1) << 20), RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
}

TEST(PaintThreadsTest, APoolThreadWithoutRoomForItsStackIsFoundAsItFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a process of its own: Qt's pool would wait at its end for the thread that did not start.
    EXPECT_EXIT(
        {
            LeaveNoRoomForAStack();
            std::_Exit(StartPaintThreads() ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "QThread::start");
}

} // namespace
