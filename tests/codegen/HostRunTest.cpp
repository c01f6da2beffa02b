/*
 * Runs generated C on the host and checks PLC behaviour scan by scan. Each test gives IL networks,
 * builds them into one program through HostProgram, drives inputs with a Script and compares the
 * memory dumps it takes. The Script's Dump calls fix how many snapshots come back, which each test
 * asserts before indexing them.
 */
#include "tests/codegen/CodeGenFixture.h"
#include "tests/codegen/HostProgram.h"
#include "tests/support/PlcHost.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plchost;

namespace {

BitRef X(int n) {
    return BitOf(PLC_AREA_X, n);
}
BitRef Y(int n) {
    return BitOf(PLC_AREA_Y, n);
}

// Generated C of IL units, built and run scan by scan on the host.
class HostRun : public CodeGenTest {
protected:
    // A generator error fails the test with its message, but the text, empty in that case, is
    // still built and run in this fixture's temporary folder.
    Outcome Run(const std::vector<HostProgram::Unit>& units, const Script& script) {
        QString error;
        const std::string text = HostProgram::Text(*state, units, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return HostProgram::BuildAndRun(text, dir.path().toStdString(), script);
    }

    static HostProgram::Unit Main(QStringList networks) { return {QStringLiteral("USER_MAIN"), std::move(networks)}; }

    // Gives each test a fresh folder for program.c and its build; QTemporaryDir removes it when
    // the fixture is destroyed.
    QTemporaryDir dir;
};

// Every combination of X0-X3 through blocks, stack instructions and negations.
TEST_F(HostRun, RungsFollowTheirTruthTables) {
    // Y5 is INV of (!X0 || !X1), which equals X0 && X1. Example: inputs 9 sets X0 and X3, so Y1,
    // Y3 and Y4 are on and Y0, Y2 and Y5 are off.
    const Outcome run = Run(
        {Main({"LD X0\nAND X1\nLD X2\nAND X3\nORB\nOUT Y0", "LD X0\nOR X1\nLD X2\nOR X3\nANB\nOUT Y1",
               "LD X0\nMPS\nAND X1\nOUT Y2\nMRD\nANI X2\nOUT Y3\nMPP\nAND X3\nOUT Y4", "LDI X0\nORI X1\nINV\nOUT Y5"})},
        HostProgram::EveryInputCombination());
    ASSERT_EQ(run.dumps.size(), 16u);
    for (int inputs = 0; inputs < 16; ++inputs) {
        SCOPED_TRACE(inputs);
        const bool x0 = inputs & 1, x1 = inputs & 2, x2 = inputs & 4, x3 = inputs & 8;
        // Dump i belongs to the scan with inputs equal to i, because EveryInputCombination scans
        // the combinations in ascending order.
        const Memory& memory = run.dumps[size_t(inputs)];
        EXPECT_EQ(memory.Bit(Y(0)), (x0 && x1) || (x2 && x3));
        EXPECT_EQ(memory.Bit(Y(1)), (x0 || x1) && (x2 || x3));
        EXPECT_EQ(memory.Bit(Y(2)), x0 && x1);
        EXPECT_EQ(memory.Bit(Y(3)), x0 && !x2);
        EXPECT_EQ(memory.Bit(Y(4)), x0 && x3);
        EXPECT_EQ(memory.Bit(Y(5)), x0 && x1);
    }
}

// Edge contacts and pulse outputs are true for the one scan of the edge.
TEST_F(HostRun, EdgesLastOneScan) {
    // X0 rises between the first and second scans and falls between the third and fourth, which
    // gives the single true entries of rising and falling. X1 is held on, so ANDP alone follows
    // the rising edge, while LDI X1 is off and ORF alone gives the falling one.
    const bool x0[] = {false, true, true, false, false};
    Script script;
    script.Init().Set(X(1), true);
    for (bool value : x0)
        script.Set(X(0), value).Scan().Dump();
    const Outcome run = Run({Main({"LDP X0\nOUT Y0", "LDF X0\nOUT Y1", "LD X0\nPLS Y2", "LD X0\nPLF Y3",
                                   "LD X1\nANDP X0\nOUT Y4", "LDI X1\nORF X0\nOUT Y5"})},
                            script);
    ASSERT_EQ(run.dumps.size(), 5u);
    const bool rising[] = {false, true, false, false, false};
    const bool falling[] = {false, false, false, true, false};
    for (size_t scan = 0; scan < 5; ++scan) {
        SCOPED_TRACE(scan);
        EXPECT_EQ(run.dumps[scan].Bit(Y(0)), rising[scan]);
        EXPECT_EQ(run.dumps[scan].Bit(Y(1)), falling[scan]);
        EXPECT_EQ(run.dumps[scan].Bit(Y(2)), rising[scan]);
        EXPECT_EQ(run.dumps[scan].Bit(Y(3)), falling[scan]);
        EXPECT_EQ(run.dumps[scan].Bit(Y(4)), rising[scan]);
        EXPECT_EQ(run.dumps[scan].Bit(Y(5)), falling[scan]);
    }
}

// Under a switched-off MC level outputs are forced off; after MCR they follow their rung again.
TEST_F(HostRun, OutputsAreForcedOffUnderMc) {
    // In the first scan X0 is off, so the MC level is off and Y0 stays off although X1 is on,
    // while Y1 past MCR follows X1. In the second scan X0 is on, which turns Y0 and M100 on.
    const Outcome run = Run({Main({"LD X0\nMC N0 M100", "LD X1\nOUT Y0", "MCR N0", "LD X1\nOUT Y1"})},
                            Script().Init().Set(X(1), true).Scan().Dump().Set(X(0), true).Scan().Dump());
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_FALSE(run.dumps[0].Bit(Y(0)));
    EXPECT_TRUE(run.dumps[0].Bit(Y(1)));
    EXPECT_TRUE(run.dumps[1].Bit(Y(0)));
    EXPECT_TRUE(run.dumps[1].Bit(BitOf(PLC_AREA_M, 100)));
}

// S20 hands over to S21 when X0 closes; Y0 of S20 goes off in that same scan, Y1 of S21 comes on.
TEST_F(HostRun, StepTransferSwitchesTheOldStepsOutputsOffInTheSameScan) {
    const BitRef s20 = BitOf(PLC_AREA_S, 20), s21 = BitOf(PLC_AREA_S, 21);
    // The script sets S20 directly. In the second scan X0 sets S21 from within S20's block, and
    // the dump shows S20 cleared, Y0 off and Y1 on after that same scan.
    const Outcome run = Run({Main({"STL S20\nOUT Y0\nLD X0\nSET S21", "STL S21\nOUT Y1", "RET"})},
                            Script().Init().Set(s20, true).Scan().Dump().Set(X(0), true).Scan().Dump());
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_TRUE(run.dumps[0].Bit(Y(0)));
    EXPECT_FALSE(run.dumps[0].Bit(Y(1)));
    EXPECT_FALSE(run.dumps[1].Bit(s20));
    EXPECT_TRUE(run.dumps[1].Bit(s21));
    EXPECT_FALSE(run.dumps[1].Bit(Y(0)));
    EXPECT_TRUE(run.dumps[1].Bit(Y(1)));
}

TEST_F(HostRun, JumpSkipsTheRungsUpToItsLabel) {
    // In the second scan X0 jumps past the Y0 network, so Y0 keeps its true from the first scan
    // although X1 is now off, while Y1 after the label follows X1 and goes off.
    const Outcome run =
        Run({Main({"LD X0\nCJ L1", "LD X1\nOUT Y0", "LBL L1", "LD X1\nOUT Y1"})},
            Script().Init().Set(X(1), true).Scan().Dump().Set(X(1), false).Set(X(0), true).Scan().Dump());
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_TRUE(run.dumps[0].Bit(Y(0)));
    EXPECT_TRUE(run.dumps[0].Bit(Y(1)));
    EXPECT_TRUE(run.dumps[1].Bit(Y(0)));
    EXPECT_FALSE(run.dumps[1].Bit(Y(1)));
}

TEST_F(HostRun, CallRunsTheSubroutineWhileItsRungIsOn) {
    // With X0 off, the second scan does not call P0, so Y0 keeps its value although X1 is off.
    const Outcome run = Run(
        {Main({"LD X0\nCALL P0"}), {QStringLiteral("P0"), {"LD X1\nOUT Y0"}}},
        Script().Init().Set(X(0), true).Set(X(1), true).Scan().Dump().Set(X(0), false).Set(X(1), false).Scan().Dump());
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_TRUE(run.dumps[0].Bit(Y(0)));
    EXPECT_TRUE(run.dumps[1].Bit(Y(0)));
}

TEST_F(HostRun, ForRunsItsBodyTheGivenNumberOfTimes) {
    const uint32_t d0 = WordOf(PLC_AREA_D, 0);
    // D0 is not cleared between scans: three passes of the body add 3 per scan, giving 3 at the
    // first dump and 6 at the second.
    const Outcome run = Run({Main({"FOR K3", "LD X0\nADD D0 K1 D0", "NEXT"})},
                            Script().Init().Set(X(0), true).Scan().Dump().Scan().Dump());
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0].Word(d0), 3);
    EXPECT_EQ(run.dumps[1].Word(d0), 6);
}

// T0 counts 100 ms units of the injected tick: K10 closes its contact after one second, and X0 off resets it.
TEST_F(HostRun, TimerClosesAfterItsTimeOnTheTick) {
    // Scan(1, 0) starts the timer. The nine scans of 100 that follow bring it to 900, short of
    // K10's one second, and one more scan of 100 reaches it. Switching X0 off then drops Y0 in the
    // next scan.
    const Outcome run = Run({Main({"LD X0\nTMR T0 K10", "LD T0\nOUT Y0"})}, Script()
                                                                                .Init()
                                                                                .Set(X(0), true)
                                                                                .Scan(1, 0)
                                                                                .Scan(9, 100)
                                                                                .Dump()
                                                                                .Scan(1, 100)
                                                                                .Dump()
                                                                                .Set(X(0), false)
                                                                                .Scan()
                                                                                .Dump());
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_FALSE(run.dumps[0].Bit(Y(0)));
    EXPECT_TRUE(run.dumps[1].Bit(Y(0)));
    EXPECT_FALSE(run.dumps[2].Bit(Y(0)));
}

// C200 counts in 32 bits against the set value 100000 (in the data word: read as 16 bits it would already be
// reached).
TEST_F(HostRun, ThirtyTwoBitCounterReachesItsSetValue) {
    const uint32_t c200 = WordOf(PLC_AREA_C, 200, 4);
    // Starting from 99998, the first rising edge of X0 counts to 99999. X0 then goes off for one
    // scan, so the next scan brings a second rising edge, which reaches 100000 and closes C200.
    const Outcome run = Run({Main({"LD X0\nCNT C200 K100000", "LD C200\nOUT Y0"})}, Script()
                                                                                        .Init()
                                                                                        .SetDWord(c200, 99998)
                                                                                        .Set(X(0), true)
                                                                                        .Scan()
                                                                                        .Dump()
                                                                                        .Set(X(0), false)
                                                                                        .Scan()
                                                                                        .Set(X(0), true)
                                                                                        .Scan()
                                                                                        .Dump());
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0].DWord(c200), 99999);
    EXPECT_FALSE(run.dumps[0].Bit(Y(0)));
    EXPECT_EQ(run.dumps[1].DWord(c200), 100000);
    EXPECT_TRUE(run.dumps[1].Bit(Y(0)));
}

// WDTP refreshes the watchdog on every rising edge of its rung, not only on the first.
TEST_F(HostRun, WdtpRefreshesOnEveryRisingEdge) {
    // The rising edges fall on the first, fourth and seventh scans, with the first true scan
    // counting as an edge, so the single dump taken at the end expects three refreshes.
    const bool x0[] = {true, true, false, true, true, false, true};
    Script script;
    script.Init();
    for (bool value : x0)
        script.Set(X(0), value).Scan();
    const Outcome run = Run({Main({"LD X0\nWDTP"})}, script.Dump());
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0].wdtCount, 3u);
}

} // namespace
