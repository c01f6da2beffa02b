/*
 * Tests CBuildRedir, which runs a program in a folder and turns what it writes into output lines.
 * Covered: whole lines across split reads, a per-line cap, filtered compiler lines, standard
 * output switched off, and a program that cannot start. Children come from RunnerChild's Command:
 * Out and Err write to each stream, and Gate steps pause the child. Each test spins its event loop
 * until the run ends, then flushes queued lines into an OutputLineRecorder. Run returns 1 when the
 * child started and 0 when it could not.
 */
#include "codegen/CBuildRedir.h"
#include "project/base/OutputLineRecorder.h"
#include "tests/codegen/RunnerChild.h"
#include "tests/codegen/UserInstFixtures.h"
#include "tests/support/EventLoop.h"

#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

using namespace RunnerChild;
using namespace std::chrono_literals;

namespace {

// The build runner, counting the standard output reads it is handed. Output lines reach the GUI thread, so the
// test waits by running its event loop.
class CountingBuildRedir : public CBuildRedir {
public:
    // Stopping here, while m_reads still exists, keeps a late OnStdOut from touching a destroyed
    // member, because the base destructor runs after this class's members are gone.
    ~CountingBuildRedir() override { Stop(); }
    int Reads() const { return m_reads; }
    // Spins the event loop until at least this many reads have arrived; false when
    // ProcessEventsUntil gives up.
    bool AwaitReads(int reads) {
        return ProcessEventsUntil([&] { return m_reads >= reads; });
    }
    // The child's end, and every line it wrote handed to the sink.
    bool AwaitEnd() {
        // Wait(0ms) only polls for the child's end, so the event loop keeps running between polls.
        // Lines still queued are then delivered to the sink.
        if (!ProcessEventsUntil([&] { return Wait(0ms); }))
            return false;
        DeliverQueuedOutputLines();
        return true;
    }

protected:
    // The base handles the chunk before it is counted. The counter is atomic because AwaitReads
    // reads it on the test's thread.
    void OnStdOut(QByteArrayView chunk) override {
        CBuildRedir::OnStdOut(chunk);
        ++m_reads;
    }

private:
    std::atomic<int> m_reads{0};
};

const QByteArray kTemperature("\xce\xc2\xb6\xc8"); // "温度" in GBK

} // namespace

TEST(CBuildRedir, AddsWholeLinesThoughTheReadsSplitThem) {
    const QTemporaryDir folder;
    Gate gate;
    const OutputLineRecorder output;
    CountingBuildRedir runner;
    // Each output step is one write; the gate holds the next until the runner has read the one before.
    ASSERT_EQ(
        runner.Run(Command({Out("Split li"), gate.WaitStep(), Out("ne\r\n\r\n   Indented\r\nx" + kTemperature.left(1)),
                            gate.WaitStep(), Out(kTemperature.mid(1) + " end")}),
                   folder.path()),
        1);
    // Each Release comes only after the previous write has been read, so every write reaches the
    // runner as a read of its own.
    ASSERT_TRUE(runner.AwaitReads(1));
    gate.Release();
    ASSERT_TRUE(runner.AwaitReads(2));
    gate.Release();
    ASSERT_TRUE(runner.AwaitEnd());
    EXPECT_EQ(output.Lines(),
              (QStringList{QStringLiteral("split line\r"), QStringLiteral("indented\r"), QStringLiteral("x温度 end")}));
}

TEST(CBuildRedir, ALineKeepsTheFirst16KiBOfWhatAToolWritesBeforeItsLineFeed) {
    const QTemporaryDir folder;
    const OutputLineRecorder output;
    CountingBuildRedir runner;
    // 96 KiB without a line feed, in writes the runner reads one by one.
    QStringList command = Command({});
    // 24 writes of 4096 bytes make 98304 bytes, six times the 16384 kept. The rest before the line
    // feed is dropped, and "next" still comes out as a line of its own.
    for (int i = 0; i < 24; ++i)
        command << Out(QByteArray(4096, 'a'));
    command << Out("\nnext\n");
    ASSERT_EQ(runner.Run(command, folder.path()), 1);
    ASSERT_TRUE(runner.AwaitEnd());
    EXPECT_EQ(output.Lines(), (QStringList{QString(16 * 1024, u'a'), QStringLiteral("next")}));
}

TEST(CBuildRedir, FiltersErrorLinesAndShowsUserFunctionsAsMacroEntry) {
    const QTemporaryDir folder;
    const OutputLineRecorder output;
    CountingBuildRedir runner;
    // With the instruction's function name set, the lowercased name in the compiler message is
    // shown as MacroEntry. Both error lines also have their paths cut.
    runner.SetInstFunctionNames({UserInstFixtures::kFunctionName});
    ASSERT_EQ(runner.Run(Command({Err("/home/ann/Plant/Plant/Ramp.c: In function '" +
                                      UserInstFixtures::kFunctionName.toLatin1() + "':\n"),
                                  Err("D:\\Plant\\USER.C:5: Warning: Bad Value\n")}),
                         folder.path()),
              1);
    ASSERT_TRUE(runner.AwaitEnd());
    EXPECT_EQ(output.Lines(), (QStringList{QStringLiteral("ramp.c: in function 'MacroEntry':"),
                                           QStringLiteral("user.c:5: warning: bad value")}));
}

TEST(CBuildRedir, StandardOutputCanBeSwitchedOffButErrorsStillShow) {
    const QTemporaryDir folder;
    const struct {
        bool enabled;
        QStringList lines;
    } cases[] = {
        {true, {QStringLiteral("err line"), QStringLiteral("out line"), QStringLiteral("out tail")}},
        {false, {QStringLiteral("err line")}},
    };
    for (const auto& c : cases) {
        const OutputLineRecorder output;
        CountingBuildRedir runner;
        // With standard output on, "out tail" still becomes a line even without a line feed. With
        // it off, only the standard error line shows. Sorting makes the interleaving of the two
        // streams irrelevant.
        runner.SetEnabled(c.enabled);
        ASSERT_EQ(runner.Run(Command({Out("out line\nout tail"), Err("err line")}), folder.path()), 1);
        ASSERT_TRUE(runner.AwaitEnd());
        QStringList lines = output.Lines(); // the two streams may interleave
        lines.sort();
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(CBuildRedir, AProgramThatCannotStartShowsOnlyWhileStandardOutputIsOn) {
    const QTemporaryDir folder;
    const QString tool = folder.filePath(QStringLiteral("Missing-Tool"));
    for (const bool enabled : {true, false}) {
        const OutputLineRecorder output;
        CBuildRedir runner;
        runner.SetEnabled(enabled);
        // The unable-to-start line names the program and its arguments, lowercased like other
        // lines. It is checked right after Run, without spinning the event loop.
        EXPECT_EQ(runner.Run({tool, QStringLiteral("-pSecret")}, folder.path()), 0);
        EXPECT_EQ(output.Lines(), enabled
                                      ? QStringList{QStringLiteral("unable to start %1 -psecret").arg(tool.toLower())}
                                      : QStringList());
    }
}
