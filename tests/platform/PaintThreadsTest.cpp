// Under a task limit, a thread that fails to start although a place for it was free (here: no memory for its
// stack) is found before the pool waits for it: the program is refused, so that it ends at once.
#include "platform/PaintThreads.h"

#include <QFile>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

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

// Runs the process as a user id of its own under a per-user limit of tasks that binds.
void UnderATaskLimit() {
    const uid_t user = 0x40000000u + (uid_t(::getpid()) << 8);
    const rlimit limit{8, 8};
    ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &limit), 0);
    ASSERT_EQ(::setresuid(user, user, user), 0);
}

// Leaves the process a megabyte to map beyond what it has: a thread's stack no longer fits.
void LeaveNoRoomForAStack() {
    const rlim_t mapped = MappedBytes();
    ASSERT_GT(mapped, rlim_t(0));
    const rlimit limit{mapped + (rlim_t(1) << 20), RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
}

TEST(PaintThreadsTest, APoolThreadWithoutRoomForItsStackIsFoundAsItFails) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run the process as a user of its own";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a process of its own: Qt's pool would wait at its end for the thread that did not start.
    EXPECT_EXIT(
        {
            UnderATaskLimit();
            LeaveNoRoomForAStack();
            StartPaintThreads([](bool) { std::_Exit(EXIT_FAILURE); });
            std::_Exit(EXIT_SUCCESS);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "");
}

} // namespace
