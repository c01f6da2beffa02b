/*
 * Builds small programs in the shape of generated C into host executables with the plchost
 * harness, then drives them through Scripts and checks the memory dumps. A Program compiles its
 * sources once, reports Built and Log, and may Execute several Scripts; BuildAndRun does both
 * steps in one call. A Script chains Init (USER_INIT), Set and SetWord writes, Scan(count, ms)
 * runs, Interrupt calls and Dump snapshots, and each Outcome returns ok, an error text and one
 * Memory per Dump, in order. Each Execute starts from cleared memory: the call test reads D0 as 0
 * in later runs, after an earlier run left it at 2.
 */
#include "tests/support/PlcHost.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using namespace plchost;

namespace {

// The unit prologue of generated C.
const char* const kLocals = "volatile u32 stack=0;\r\n"
                            "volatile u32 branch=0;\r\n"
                            "volatile s8 bit0=0,bit1=0;\r\n"
                            "volatile s16 w0=0,w1=0;\r\n"
                            "volatile s32 d0=0,d1=0;\r\n"
                            "FAddr fa[32]={0};\r\n";

// The head of a program without subroutines or interrupt programs.
const char* const kEmptyInit = "#include \"sys_include.h\"\r\nvoid USER_INIT( )\r\n{\r\nFAddr fa[32]={0};\r\n}\r\n";

// Wraps a body in a unit with the locals prologue and a closing return, in CRLF lines as the build
// writes them; the body must end its own lines with \r\n.
std::string Function(const std::string& head, const std::string& body) {
    return head + "\r\n{\r\n" + kLocals + body + "return;\r\n}\r\n";
}

// One temporary folder per test for the sources and the built executables.
class HostHarness : public ::testing::Test {
protected:
    std::string Folder() const { return dir.path().toStdString(); }
    QTemporaryDir dir;
};

// X0 and X1 are the inputs the tests switch, and Y0 is the coil the timer contact drives.
const BitRef kX0 = BitOf(PLC_AREA_X, 0);
const BitRef kX1 = BitOf(PLC_AREA_X, 1);
const BitRef kY0 = BitOf(PLC_AREA_Y, 0);

} // namespace

// USER_INIT stores P0's address in its P cell; CALL P0 reads it back. A value the PLC link wrote into the cell
// (any other address) reads 0 and calls nothing, and so does a cell that USER_INIT never filled.
TEST_F(HostHarness, CallsReachOnlyTheSubroutineThatUserInitStored) {
    // USER_MAIN, with X0 on, reads P cell 0 and calls it if it is nonzero, then copies what it
    // read into D10; P0 adds K1 to D0, so D0 counts the calls that really happened.
    const std::string text =
        "#include \"sys_include.h\"\r\nvoid P0();\r\n"
        "void USER_INIT( )\r\n{\r\nFAddr fa[32]={0};\r\n"
        "fa[0].addr=0x60000000+(0x6900+0*4);\r\nf_write_uint(&fa[0],(u32)&P0);\r\n}\r\n" +
        Function("void USER_MAIN()", "stack<<=1;stack|=PLC_BIT(0x0000+0,0);\r\n"
                                     "fa[0].addr=0x60000000+(0x6900+0*4);\r\n"
                                     "if(stack&0x1){d0=f_read_uint(&fa[0]);if(d0)((void (*)(void))(d0))();}\r\n"
                                     "SET_DD(10,d0);\r\n") +
        Function("void P0()", "fa[0].addr=0x20000000+0x1;\r\nfa[1].addr=0x60000000+(0x2000+0*2);\r\n"
                              "fa[2].addr=0x60000000+(0x2000+0*2);\r\nINST_ADD(1,fa);\r\n");
    const std::string source = Folder() + "/calls.c";
    std::ofstream(source) << text;
    // Built once and run three times with different Scripts.
    const Program program({source}, Folder());
    ASSERT_TRUE(program.Built()) << program.Log();

    // P cell 0 with a 4-byte width, the same cell that 0x6900+0*4 addresses in the generated code.
    const uint32_t cell = WordOf(PLC_AREA_P, 0, 4);
    // Two scans with X0 on give two calls, so D0 reads 2.
    const Outcome stored = program.Execute(Script().Init().Set(kX0, true).Scan(2).Dump());
    ASSERT_TRUE(stored.ok) << stored.error;
    const int32_t address = stored.dumps[0].DWord(cell);
    EXPECT_NE(address, 0);
    EXPECT_EQ(stored.dumps[0].DWord(WordOf(PLC_AREA_D, 10)), address);
    EXPECT_EQ(stored.dumps[0].Word(WordOf(PLC_AREA_D, 0)), 2);

    // The first scan reads the cell after it was overwritten with address + 4: it gets 0, so
    // nothing is called and D0 and D10 stay 0. Writing the stored address back makes the next scan
    // call P0 once, so D0 reads 1.
    const Outcome forged = program.Execute(
        Script().Init().Set(kX0, true).SetDWord(cell, address + 4).Scan().Dump().SetDWord(cell, address).Scan().Dump());
    ASSERT_TRUE(forged.ok) << forged.error;
    EXPECT_EQ(forged.dumps[0].DWord(WordOf(PLC_AREA_D, 10)), 0);
    EXPECT_EQ(forged.dumps[0].Word(WordOf(PLC_AREA_D, 0)), 0);
    EXPECT_EQ(forged.dumps[1].Word(WordOf(PLC_AREA_D, 0)), 1);

    // Without Init, USER_INIT never stores P0, so writing the correct address into the cell still
    // calls nothing.
    const Outcome withoutInit = program.Execute(Script().Set(kX0, true).SetDWord(cell, address).Scan().Dump());
    ASSERT_TRUE(withoutInit.ok) << withoutInit.error;
    EXPECT_EQ(withoutInit.dumps[0].Word(WordOf(PLC_AREA_D, 0)), 0);
}

// T n with X0 on counts its time base on the tick; its contact (here driving Y0) closes only once the tick has
// passed set value x time base since the scan that started it, and X0 off clears it.
TEST_F(HostHarness, TimerClosesOnlyAfterTheTickPassedItsSetValue) {
    // A timer number and the time base in ms that its number range uses.
    struct Case {
        int timer;
        uint32_t baseMs;
    };
    // The first and last timer of each range, one range per time base: 100 ms, 10 ms and 1 ms.
    const Case cases[] = {{0, 100}, {199, 100}, {200, 10}, {255, 10}, {256, 1}, {511, 1}};
    const int setValue = 5;
    // A 3 ms tick divides none of the time bases, so the rounding of the due count shows.
    const uint32_t tickMs = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE("T" + std::to_string(c.timer));
        const std::string timer = std::to_string(c.timer);
        // Timer contacts are bits from 0x0800; T199, for example, is byte 0x0800+24, bit 7.
        const std::string contact =
            "PLC_BIT(0x0800+" + std::to_string(c.timer / 8) + "," + std::to_string(c.timer % 8) + ")";
        std::string body = "stack<<=1;stack|=PLC_BIT(0x0000+0,0);\r\n";
        // The timer's value word is at 0x1000 + 2 x number, and the set value is the immediate K5.
        body += "fa[0].addr=0x60000000+(0x1000+" + timer + "*2);\r\n";
        body += "fa[1].addr=0x20000000+0x" + std::to_string(setValue) + ";\r\n";
        body += "INST_TMR(stack&0x1,fa);\r\n";
        // The second contact reads the timer's bit and writes it to Y0 (0x0100, bit 0).
        body += "stack<<=1;stack|=" + contact + ";\r\nPLC_BIT(0x0100+0,0)=stack&0x1;\r\n";
        const std::string text = std::string(kEmptyInit) + Function("void USER_MAIN()", body);
        // Scans after the starting one until the elapsed time reaches set value x time base.
        const int due = int((setValue * c.baseMs + tickMs - 1) / tickMs);
        // The starting scan advances no time; then due - 1 ticked scans, a dump just short of the
        // set value, one more scan and a dump, and a scan with X0 off.
        const Outcome run = BuildAndRun(text, Folder(),
                                        Script()
                                            .Init()
                                            .Set(kX0, true)
                                            .Scan(1, 0)
                                            .Scan(due - 1, tickMs)
                                            .Dump()
                                            .Scan(1, tickMs)
                                            .Dump()
                                            .Set(kX0, false)
                                            .Scan()
                                            .Dump());
        ASSERT_TRUE(run.ok) << run.error;
        const uint32_t value = WordOf(PLC_AREA_T, c.timer);
        EXPECT_FALSE(run.dumps[0].Bit(kY0));
        // For 100 ms, 166 x 3 / 100 = 4, still below K5; for 1 ms the single tick gives 3, so the
        // contact is still open.
        EXPECT_EQ(run.dumps[0].Word(value), int16_t((due - 1) * tickMs / c.baseMs));
        EXPECT_TRUE(run.dumps[1].Bit(kY0));
        // After one more tick the value reaches the set value or passes it, for example 6 for 1
        // ms, and the contact closes.
        EXPECT_EQ(run.dumps[1].Word(value), int16_t(due * tickMs / c.baseMs));
        EXPECT_FALSE(run.dumps[2].Bit(kY0));
        EXPECT_EQ(run.dumps[2].Word(value), 0);
    }
}

// C200 counts rising edges of X0 in 32 bits with its set value in the data word; C199 (X1) counts in 16 bits
// with its set value in the addr word and stops there.
TEST_F(HostHarness, CountersCountEdgesInTheirWidth) {
    // C200 takes its set value from fa[1].data (100000, by the cases below) and C199 takes K10
    // from the immediate, each counting while its input's bit is on.
    const std::string text =
        std::string(kEmptyInit) + Function("void USER_MAIN()", "stack<<=1;stack|=PLC_BIT(0x0000+0,0);\r\n"
                                                               "fa[0].addr=0x60000000+(0x1400+200*4);\r\n"
                                                               "fa[1].addr=0x20000000;fa[1].data=0x186a0;\r\n"
                                                               "bit0=stack&0x1;INST_CNT(bit0,fa);\r\n"
                                                               "stack<<=1;stack|=PLC_BIT(0x0000+0,1);\r\n"
                                                               "fa[0].addr=0x60000000+(0x1400+199*4);\r\n"
                                                               "fa[1].addr=0x20000000+0xa;\r\n"
                                                               "bit0=stack&0x1;INST_CNT(bit0,fa);\r\n");
    const std::string source = Folder() + "/counters.c";
    std::ofstream(source) << text;
    // Built once; each case runs its own Script from a fresh Init.
    const Program program({source}, Folder());
    ASSERT_TRUE(program.Built()) << program.Log();

    struct Case {
        int pulses;
        int32_t c200;
        bool c200On;
        int16_t c199;
        bool c199On;
    };
    // Starting at 99998 and 8, each pulse adds 1: C200 closes at 100000 and keeps counting, while
    // C199 stops at 10.
    const Case cases[] = {
        {0, 99998, false, 8, false},
        {1, 99999, false, 9, false},
        {2, 100000, true, 10, true},
        {3, 100001, true, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pulses) + " pulses");
        Script script;
        // The counters' current values are seeded after Init, so few pulses are needed to reach
        // the set values.
        script.Init().SetDWord(WordOf(PLC_AREA_C, 200, 4), 99998).SetWord(WordOf(PLC_AREA_C, 199, 4), 8);
        for (int i = 0; i < c.pulses; ++i)
            script.Set(kX0, true).Set(kX1, true).Scan(2).Set(kX0, false).Set(kX1, false).Scan();
        const Outcome run = program.Execute(script.Dump());
        ASSERT_TRUE(run.ok) << run.error;
        const Memory& memory = run.dumps[0];
        EXPECT_EQ(memory.DWord(WordOf(PLC_AREA_C, 200, 4)), c.c200);
        EXPECT_EQ(memory.Bit(BitOf(PLC_AREA_CBIT, 200)), c.c200On);
        EXPECT_EQ(memory.Word(WordOf(PLC_AREA_C, 199, 4)), c.c199);
        EXPECT_EQ(memory.Bit(BitOf(PLC_AREA_CBIT, 199)), c.c199On);
    }
}

// What the harness itself offers: PLC_BIT as an assignable 0/1 lvalue at the edges of a byte, interrupts through
// the vector USER_INIT filled, the watchdog count and module words.
TEST_F(HostHarness, RunsInterruptsAndDumpsMemoryAndCounters) {
    // M0 copies X7, and M7 gets 5, which must store as 1. The first WDT is skipped because stack
    // is 0, so each scan counts one. FROM reads module 0, word 1 into D7, and I16 adds its
    // vector's data to D1.
    const std::string text =
        "#include \"sys_include.h\"\r\nvoid I16();\r\n"
        "void USER_INIT( )\r\n{\r\nFAddr fa[32]={0};\r\nAUX_DATA->IntVector[16].pFun=&I16;\r\n"
        "AUX_DATA->IntVector[16].data=10;\r\n}\r\n" +
        Function("void USER_MAIN()", "PLC_BIT(0x0200+0,0)=PLC_BIT(0x0000+0,7);\r\n"
                                     "PLC_BIT(0x0200+0,7)=5;\r\n"
                                     "if(stack&0x1){INST_WDT();}\r\nstack|=1;if(stack&0x1){INST_WDT();}\r\n"
                                     "fa[0].addr=0x20000000+0x0;fa[1].addr=0x20000000+0x1;\r\n"
                                     "fa[2].addr=0x60000000+(0x2000+7*2);fa[3].addr=0x20000000+0x1;\r\n"
                                     "INST_FROM(1,fa);\r\n") +
        Function("void I16()", "SET_D(1,GET_D(1)+AUX_DATA->IntVector[16].data);\r\n");
    // Three scans of 10 ms each give tickMs 30. Interrupt 16 runs I16 once; interrupt 17 has no
    // vector filled, so D1 stays at 10.
    const Outcome run = BuildAndRun(text, Folder(),
                                    Script()
                                        .Init()
                                        .Set(BitOf(PLC_AREA_X, 7), true)
                                        .ModuleWord(0, 1, 1234)
                                        .Scan(3, 10)
                                        .Interrupt(16)
                                        .Interrupt(17)
                                        .SetFloat(WordOf(PLC_AREA_D, 20), 1.25f)
                                        .Dump());
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(run.dumps.size(), 1u);
    const Memory& memory = run.dumps[0];
    // A dump holds the whole PLC memory, not only the areas the program touched.
    EXPECT_EQ(memory.bytes.size(), size_t(PLC_MEM_SIZE));
    // The M byte has bit 0 from X7 and bit 7 from the assignment of 5, and the next byte is 0, so
    // the word reads 0x81.
    EXPECT_EQ(memory.Word(PLC_AREA_M), 0x81);
    EXPECT_EQ(memory.wdtCount, 3u);
    EXPECT_EQ(memory.tickMs, 30u);
    EXPECT_EQ(memory.Word(WordOf(PLC_AREA_D, 1)), 10);
    EXPECT_EQ(memory.Word(WordOf(PLC_AREA_D, 7)), 1234);
    EXPECT_EQ(memory.Float(WordOf(PLC_AREA_D, 20)), 1.25f);
}

// Three ways a run fails: a link error kept in Log, a crash that loses the requested dump, and a
// scan stopped by the timeout.
TEST_F(HostHarness, ReportsABuildFailureACrashAndAScanThatNeverEnds) {
    const std::string brokenSource = Folder() + "/broken.c";
    std::ofstream(brokenSource) << "#include \"sys_include.h\"\nvoid USER_MAIN(void) { undefined_call(); }\n";
    const Program broken({brokenSource}, Folder());
    EXPECT_FALSE(broken.Built());
    EXPECT_NE(broken.Log().find("undefined_call"), std::string::npos) << broken.Log();
    // A program that was never built cannot execute any Script.
    EXPECT_FALSE(broken.Execute(Script().Scan()).ok);

    const Outcome crash = BuildAndRun("#include \"sys_include.h\"\nvoid USER_INIT(void) {}\n"
                                      "void USER_MAIN(void) { ((void (*)(void))0)(); }\n",
                                      Folder(), Script().Init().Scan().Dump());
    // A call through a null pointer ends the run before its Dump, so no memory is returned.
    EXPECT_FALSE(crash.ok);
    EXPECT_TRUE(crash.dumps.empty());

    const std::string endless = Folder() + "/endless.c";
    std::ofstream(endless) << "#include \"sys_include.h\"\nvoid USER_INIT(void) {}\n"
                              "void USER_MAIN(void) { for (;;) { } }\n";
    const Program program({endless}, Folder());
    ASSERT_TRUE(program.Built()) << program.Log();
    // The loop never returns from USER_MAIN, so the 2-second limit ends the run.
    const Outcome hung = program.Execute(Script().Init().Dump().Scan().Dump(), std::chrono::seconds(2));
    EXPECT_FALSE(hung.ok);
    EXPECT_NE(hung.error.find("did not finish"), std::string::npos) << hung.error;
}
