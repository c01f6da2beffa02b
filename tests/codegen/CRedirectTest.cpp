/*
 * Tests CRedirect, a runner that starts a command line as a child process in a working folder,
 * passes its standard output and error in chunks to overridable sinks, and reports start, finish
 * and exit code. RecordingRunner overrides those sinks to append into buffers behind one mutex,
 * and it wakes a condition variable on every chunk. The test thread can then read copies or wait
 * for text while the sinks are called from other threads. ProcessWatch opens a pidfd on a child or
 * grandchild once its id has been printed, and later polls it to confirm that Stop ended that
 * process. Command steps from RunnerChild script each child, and a Gate holds a child until it is
 * released.
 */
#include "codegen/CRedirect.h"
#include "tests/codegen/RunnerChild.h"
#include "tests/support/FailingThreadStarts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <stop_token>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace RunnerChild;
using namespace std::chrono_literals;

namespace {

// Upper bound for every wait in this file; a passing test never gets near 30 seconds.
constexpr auto kLimit = 30s; // against hanging only

// A runner that records what its sinks get.
class RecordingRunner : public CRedirect {
public:
    // Stop runs here, while the recording members still exist. The base destructor runs only after
    // they are destroyed, so a sink call made during the stop still finds them alive.
    ~RecordingRunner() override { Stop(); }

    // Each accessor returns a copy taken under the lock, because the sinks append from other
    // threads.
    QByteArray Out() const {
        std::lock_guard lock(m_mutex);
        return m_out;
    }
    QByteArray Err() const {
        std::lock_guard lock(m_mutex);
        return m_err;
    }
    int Finishes() const {
        std::lock_guard lock(m_mutex);
        return m_finishes;
    }
    QString Started() const {
        std::lock_guard lock(m_mutex);
        return m_started;
    }
    // Waits until standard output holds the text.
    bool AwaitOut(const QByteArray& text) {
        std::unique_lock lock(m_mutex);
        // The predicate is checked again after every notify from Record. It searches the whole
        // accumulated buffer, so text split across two chunks still matches. It returns false once
        // kLimit passes without a match.
        return m_changed.wait_for(lock, kLimit, [&] { return m_out.contains(text); });
    }

protected:
    // Gets the command joined with single spaces, and is not called when the program cannot start.
    void OnStarted(const QString& commandLine) override {
        std::lock_guard lock(m_mutex);
        m_started = commandLine;
    }
    void OnStdOut(QByteArrayView chunk) override { Record(m_out, chunk); }
    void OnStdErr(QByteArrayView chunk) override { Record(m_err, chunk); }
    // The tests expect one call per run: also after a failed start, after a Stop that kills the
    // child, and twice after two Runs.
    void OnFinished() override {
        std::lock_guard lock(m_mutex);
        ++m_finishes;
    }

private:
    // Appends under the lock, then notifies after releasing it, so a woken AwaitOut can take the
    // mutex at once.
    void Record(QByteArray& stream, QByteArrayView chunk) {
        {
            std::lock_guard lock(m_mutex);
            stream += chunk;
        }
        m_changed.notify_all();
    }

    // Mutable so that the const accessors can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_out;
    QByteArray m_err;
    QString m_started;
    int m_finishes = 0;
};

// The number after "<word> " in the text.
pid_t NumberAfter(const QByteArray& text, const char* word) {
    // For word "pid" the pattern is "pid (\d+)", so "pid 4321\n" yields 4321. Without a match the
    // captured text is empty and toInt gives 0.
    const QRegularExpression pattern(QStringLiteral("%1 (\\d+)").arg(QLatin1StringView(word)));
    return pattern.match(QString::fromLatin1(text)).captured(1).toInt();
}

// A process watched from while it surely lives, so its id cannot have been reused when the test asks.
class ProcessWatch {
public:
    // pidfd_open is called through syscall. On failure it returns -1, which leaves m_fd negative
    // and makes AwaitEnd return false. The descriptor keeps referring to this very process even if
    // its id is later reused.
    explicit ProcessWatch(pid_t pid) : m_fd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {}
    ~ProcessWatch() {
        if (m_fd >= 0)
            close(m_fd);
    }
    // Copies are deleted because two copies would close the same descriptor.
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

    // A killed process may still be on its way out when Stop returns.
    bool AwaitEnd() const {
        pollfd polled{m_fd, POLLIN, 0};
        // A pidfd becomes readable once the process has exited, so poll returning 1 means it
        // ended. A timeout returns 0 and an invalid descriptor is refused first, and both give
        // false.
        return m_fd >= 0 && poll(&polled, 1, static_cast<int>(std::chrono::milliseconds(kLimit).count())) == 1;
    }

private:
    int m_fd;
};

// Bytes cycle through 61 consecutive values from seed, so index 61 repeats seed again. A dropped,
// doubled or reordered chunk shifts the cycle and makes the comparison fail.
QByteArray Pattern(int size, char seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i % 61);
    return bytes;
}

} // namespace

// The first two cases interleave writes to both streams, which checks that each stream keeps its
// own order. An empty step list produces no output and exit code 0.
TEST(CRedirect, HandsEveryByteToItsStreamInOrderAndKeepsTheExitCode) {
    const QByteArray first = Pattern(20000, 'a');
    const QByteArray second = Pattern(30000, 'A');
    const QByteArray third = Pattern(9000, '0');
    const struct {
        QStringList command;
        QByteArray out;
        QByteArray err;
        int exitCode;
    } cases[] = {
        {Command({Out(first), Err(third), Out(second), QStringLiteral("exit=0")}), first + second, third, 0},
        {Command({Err(first), Out(third), Err(second), QStringLiteral("exit=3")}), third, first + second, 3},
        {Command({}), {}, {}, 0},
    };
    const QTemporaryDir folder;
    for (const auto& c : cases) {
        // A fresh runner per case keeps Finishes counting a single run.
        RecordingRunner runner;
        // Run returns 1 when the child started.
        ASSERT_EQ(runner.Run(c.command, folder.path()), 1);
        ASSERT_TRUE(runner.Wait(kLimit));
        EXPECT_FALSE(runner.IsRunning());
        EXPECT_EQ(runner.Out(), c.out);
        EXPECT_EQ(runner.Err(), c.err);
        EXPECT_EQ(runner.ExitCode(), c.exitCode);
        EXPECT_EQ(runner.Finishes(), 1);
        EXPECT_EQ(runner.Started(), c.command.join(u' '));
        // Stop after the child has finished must keep the exit code already read.
        runner.Stop();
        EXPECT_EQ(runner.ExitCode(), c.exitCode);
    }
}

TEST(CRedirect, RunsInItsWorkingFolderWithStandardInputAtItsEnd) {
    const QTemporaryDir folder;
    RecordingRunner runner;
    ASSERT_EQ(runner.Run(Command({QStringLiteral("cwd"), QStringLiteral("stdin")}), folder.path()), 1);
    ASSERT_TRUE(runner.Wait(kLimit));
    // Compared with the canonical path in the local file-name encoding, because the temporary path
    // may pass through symbolic links. The child's standard input must be at its end at once.
    EXPECT_EQ(runner.Out(), QFile::encodeName(QDir(folder.path()).canonicalPath()) + "\nstdin eof\n");
}

// Also when the threads that would serve the program cannot start.
TEST(CRedirect, AProgramThatCannotStartIsReportedOnStandardOutput) {
    // Whatever keeps the start from happening, Run returns 0 and the sink gets "Unable to start "
    // plus the joined command. OnFinished runs once and OnStarted never, and the exit code is -1.
    // For an empty command the line is just "Unable to start \n".
    const QTemporaryDir folder;
    const struct {
        const char* what;
        QStringList command;
        QString workingFolder;
        std::function<bool(int)> failingStarts;
    } cases[] = {
        {"no such program", {folder.filePath(QStringLiteral("missing-tool")), QStringLiteral("-x")}, folder.path(), {}},
        {"no such folder", Command({}), folder.filePath(QStringLiteral("no-such-folder")), {}},
        {"no command", {}, folder.path(), {}},
        {"no thread starts", Command({Out("started")}), folder.path(), [](int) { return true; }},
        {"the second thread does not start", Command({Out("started")}), folder.path(),
         [](int start) { return start == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The failing thread starts apply only to cases that give a predicate, and they end with
        // the loop iteration. The predicate gets the index of each start, so "start == 1" fails
        // only the second.
        std::optional<FailingThreadStarts> starts;
        if (c.failingStarts)
            starts.emplace(c.failingStarts);
        RecordingRunner runner;
        EXPECT_EQ(runner.Run(c.command, c.workingFolder), 0);
        EXPECT_EQ(runner.Out(), QStringLiteral("Unable to start %1\n").arg(c.command.join(u' ')).toUtf8());
        EXPECT_EQ(runner.Finishes(), 1);
        EXPECT_TRUE(runner.Started().isEmpty());
        EXPECT_FALSE(runner.IsRunning());
        // With nothing running, Wait reports false even with no time to wait.
        EXPECT_FALSE(runner.Wait(0ms));
        EXPECT_EQ(runner.ExitCode(), -1);
    }
}

// The waiting child prints "a" and then blocks at the gate. Finishing and stopping the quick
// runner, and constructing a third runner, must not end it. Releasing the gate then lets it print
// "b".
TEST(CRedirect, OneRunnersStopLeavesAnotherRunnersChildRunning) {
    const QTemporaryDir folder;
    Gate gate;
    RecordingRunner waiting;
    RecordingRunner quick;
    ASSERT_EQ(waiting.Run(Command({Out("a"), gate.WaitStep(), Out("b")}), folder.path()), 1);
    ASSERT_TRUE(waiting.AwaitOut("a"));

    ASSERT_EQ(quick.Run(Command({Out("q")}), folder.path()), 1);
    ASSERT_TRUE(quick.Wait(kLimit));
    quick.Stop();
    RecordingRunner constructedMeanwhile;
    EXPECT_TRUE(waiting.IsRunning());
    EXPECT_FALSE(waiting.Wait(0ms));

    gate.Release();
    ASSERT_TRUE(waiting.Wait(kLimit));
    EXPECT_EQ(waiting.Out(), "ab");
    EXPECT_EQ(quick.Out(), "q");
}

// The child ignores SIGTERM, starts a grandchild, prints both ids and hangs. Stop must therefore
// kill it, and the grandchild must end as well.
TEST(CRedirect, StopEndsAHungChildAndItsHungGrandchild) {
    const QTemporaryDir folder;
    RecordingRunner runner;
    ASSERT_EQ(runner.Run(Command({QStringLiteral("noterm"), QStringLiteral("grandchild"), QStringLiteral("pid"),
                                  QStringLiteral("hang")}),
                         folder.path()),
              1);
    // Both lines are awaited before either id is read, since they may arrive in separate chunks.
    ASSERT_TRUE(runner.AwaitOut("pid "));
    ASSERT_TRUE(runner.AwaitOut("grandchild "));
    // The watches are opened while the runner is still running, so both ids still belong to the
    // printed processes.
    const ProcessWatch child(NumberAfter(runner.Out(), "pid"));
    const ProcessWatch grandchild(NumberAfter(runner.Out(), "grandchild"));

    runner.Stop();
    EXPECT_FALSE(runner.IsRunning());
    // The exit code of a killed child is 128 plus the signal number; SIGKILL is 9, which gives
    // 137.
    EXPECT_EQ(runner.ExitCode(), 128 + SIGKILL);
    EXPECT_TRUE(child.AwaitEnd());
    EXPECT_TRUE(grandchild.AwaitEnd());
    EXPECT_EQ(runner.Finishes(), 1);
}

TEST(CRedirect, StopEndsAChildThatLeavesOnSigterm) {
    const QTemporaryDir folder;
    Gate gate;
    RecordingRunner runner;
    // This child ends on SIGTERM, so Stop must return as soon as it is gone. A Stop that waited
    // out the grace time would hang the test for an hour.
    runner.SetStopGrace(std::chrono::hours(1)); // it must not take the grace time
    ASSERT_EQ(runner.Run(Command({QStringLiteral("pid"), gate.WaitStep()}), folder.path()), 1);
    ASSERT_TRUE(runner.AwaitOut("pid "));
    const ProcessWatch child(NumberAfter(runner.Out(), "pid"));
    runner.Stop();
    EXPECT_EQ(runner.ExitCode(), 128 + SIGTERM);
    EXPECT_TRUE(child.AwaitEnd());
}

// A second Stop must also leave the exit code at 4.
TEST(CRedirect, StopAfterTheChildFinishedNeitherSignalsNorWaits) {
    const QTemporaryDir folder;
    RecordingRunner runner;
    runner.SetStopGrace(std::chrono::hours(1)); // a Stop that waited would hang the test
    ASSERT_EQ(runner.Run(Command({QStringLiteral("exit=4")}), folder.path()), 1);
    ASSERT_TRUE(runner.Wait(kLimit));
    runner.Stop();
    EXPECT_EQ(runner.ExitCode(), 4);
    runner.Stop();
    EXPECT_EQ(runner.ExitCode(), 4);
}

// A second Run on the same runner while its first child waits at the gate must end that child.
// Both runs count a finish, and the output buffer accumulates across runs, hence endsWith.
TEST(CRedirect, ANewRunStopsTheChildOfTheRunBefore) {
    const QTemporaryDir folder;
    Gate gate;
    RecordingRunner runner;
    ASSERT_EQ(runner.Run(Command({QStringLiteral("pid"), gate.WaitStep()}), folder.path()), 1);
    ASSERT_TRUE(runner.AwaitOut("pid "));
    const ProcessWatch first(NumberAfter(runner.Out(), "pid"));
    ASSERT_EQ(runner.Run(Command({Out("second")}), folder.path()), 1);
    EXPECT_TRUE(first.AwaitEnd());
    ASSERT_TRUE(runner.Wait(kLimit));
    EXPECT_EQ(runner.ExitCode(), 0);
    EXPECT_EQ(runner.Finishes(), 2);
    EXPECT_TRUE(runner.Out().endsWith("second"));
}

// The program's end stops a build from the GUI thread while the compile thread waits for a tool: the wait ends
// however long its time-out, and the runner's Stop then ends the tool. A stop requested before the wait ends it at
// once.
TEST(CRedirect, AStopRequestedFromAnotherThreadEndsTheWaitForAHungChild) {
    const QTemporaryDir folder;
    Gate gate;
    RecordingRunner runner;
    std::stop_source stop;
    // The token is set before Run so that Wait can watch it.
    runner.SetStopToken(stop.get_token());
    ASSERT_EQ(runner.Run(Command({QStringLiteral("pid"), gate.WaitStep()}), folder.path()), 1);
    ASSERT_TRUE(runner.AwaitOut("pid "));
    const ProcessWatch child(NumberAfter(runner.Out(), "pid"));

    // The jthread joins at the end of the test, so the request has surely been made by then.
    std::jthread requester([&] { stop.request_stop(); });
    EXPECT_FALSE(runner.Wait(std::chrono::hours(1))); // a wait that missed the stop would hang the test
    // The stop request only ends the wait; the child still runs until Stop.
    EXPECT_TRUE(runner.IsRunning());
    // The token is already stopped, so this wait returns false at once.
    EXPECT_FALSE(runner.Wait(std::chrono::hours(1)));
    runner.Stop();
    // The child leaves on SIGTERM, so the code is 128 plus 15.
    EXPECT_EQ(runner.ExitCode(), 128 + SIGTERM);
    EXPECT_TRUE(child.AwaitEnd());
}
