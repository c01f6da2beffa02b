/*
 * Calls the runtime's instruction functions and element macros directly in the RunTimeTest
 * fixture, with FAddr operands built by Element and the Immediate helpers, and checks memory
 * through plc_load, Bit and Word. Memory and the auxiliary step data carry over from one call to
 * the next within a test; the table test calls PLC_Reset before each case so that each one starts
 * cleared. Byte and bit positions follow the areas used here: X at 0x0000, Y at 0x0100, M at
 * 0x0200, S at 0x0600, the timer bits at 0x0800, the counter bits at 0x0840, the timer values at
 * 0x1000, the counter values at 0x1400, and D at 0x2000.
 */
#include "tests/plcrt/RunTimeFixture.h"

#include <functional>
#include <string>

namespace {

// Address of D n, two bytes per element: D(5) is 0x200A.
constexpr uint32_t D(int n) {
    return 0x2000 + uint32_t(n) * 2;
}

} // namespace

// Byte 0x0602, bits 4 to 6, hold S20 to S22 (2 x 8 + 4 = 20); S30 is byte 0x0603, bit 6.
TEST_F(RunTimeTest, StepSetHandsOverFromTheStepsOfTheRunningBlock) {
    // A block of S20 and S21 (parallel merge) sets S30; S22 is not in the block and stays.
    plc_store(0x0600 + 2, 1, 0x70); // S20, S21, S22
    AUX_DATA->StepCount = 2;
    AUX_DATA->StepAddr[0] = Element(0x0602, 4);
    AUX_DATA->StepAddr[1] = Element(0x0602, 5);
    FAddr s30[1] = {Element(0x0603, 6)};
    // With the rung off, no step is handed over and 0x70 stays.
    INST_STEP_SET(0, s30);
    EXPECT_EQ(plc_load(0x0602, 2), 0x70u);
    INST_STEP_SET(1, s30);
    // With the rung on, S20 and S21 clear and S30 is set: the low byte 0x40 is S22, and the high
    // byte 0x40 is S30.
    EXPECT_EQ(plc_load(0x0602, 2), 0x4040u);

    // OUT inside a step: a plain coil follows the rung; a step relay is a hand-over, only while the rung is on.
    FAddr y0[1] = {Element(0x0100, 0)};
    // Y0 is not a step relay, so it simply follows the rung, on and then off.
    INST_STEP_OUT(1, y0);
    EXPECT_TRUE(Bit(0x0100, 0));
    INST_STEP_OUT(0, y0);
    EXPECT_FALSE(Bit(0x0100, 0));
    // The running block is now S30 alone, and OUT S31 hands over from it.
    AUX_DATA->StepCount = 1;
    AUX_DATA->StepAddr[0] = Element(0x0603, 6);
    FAddr s31[1] = {Element(0x0603, 7)};
    INST_STEP_OUT(0, s31);
    // With the rung off, S30 stays set and S31 is not set.
    EXPECT_EQ(plc_load(0x0603, 1), 0x40u);
    INST_STEP_OUT(1, s31);
    // With the rung on, S30 clears and S31 is set (bit 7 of 0x0603).
    EXPECT_EQ(plc_load(0x0603, 1), 0x80u);

    // A step count beyond StepAddr is bounded by its size.
    AUX_DATA->StepCount = PLC_STEP_MAX + 100;
    // The hand-over to S30 still completes with the step count out of range.
    INST_STEP_SET(1, s30);
    EXPECT_TRUE(Bit(0x0603, 6));
}

TEST_F(RunTimeTest, SetAndResetCoilsTimersCountersAndWords) {
    FAddr m5[1] = {Element(0x0200, 5)};
    // SET and RST change nothing while the rung is off.
    INST_SET(0, m5);
    EXPECT_FALSE(Bit(0x0200, 5));
    INST_SET(1, m5);
    EXPECT_TRUE(Bit(0x0200, 5));
    INST_RST(0, m5);
    EXPECT_TRUE(Bit(0x0200, 5));
    INST_RST(1, m5);
    EXPECT_FALSE(Bit(0x0200, 5));

    // RST of a timer clears its value and contact; of a 32-bit counter all four bytes.
    SetWord(0x1000 + 2 * 2, 40);
    // plc_set_bit takes the byte times 8 plus the bit, here the T2 contact at 0x0800, bit 2.
    plc_set_bit(0x0800 * 8 + 2, 1);
    FAddr t2[1] = {Element(0x1000 + 2 * 2)};
    INST_RST(1, t2);
    EXPECT_EQ(Word(0x1000 + 2 * 2), 0);
    EXPECT_FALSE(Bit(0x0800, 2));
    SetDWord(0x1400 + 200 * 4, 0x12345678);
    // The C200 contact is bit 200 from 0x0840, which is byte 0x0840+25, bit 0.
    plc_set_bit(0x0840 * 8 + 200, 1);
    FAddr c200[1] = {Element(0x1400 + 200 * 4)};
    INST_RST(1, c200);
    EXPECT_EQ(plc_load(0x1400 + 200 * 4, 4), 0u);
    EXPECT_FALSE(plc_bit(0x0840 * 8 + 200));
    SetWord(D(3), 9);
    FAddr d3[1] = {Element(D(3))};
    INST_RST(1, d3);
    EXPECT_EQ(Word(D(3)), 0);
}

// Each case names its instruction and operands, runs it, and then checks the result.
TEST_F(RunTimeTest, FunctionInstructionsDoWhatTheirNamesSay) {
    struct Case {
        const char* name;
        std::function<void()> run;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"MOV K-7 D0",
         [] {
             FAddr fa[2] = {Immediate16(-7), Element(D(0))};
             INST_MOV(1, fa);
         },
         [] { EXPECT_EQ(Word(D(0)), -7); }},
        {"DMOV K100000 D0",
         [] {
             FAddr fa[2] = {Immediate32(100000), Element(D(0))};
             INST_DMOV(1, fa);
         },
         [] { EXPECT_EQ(plc_load(D(0), 4), 100000u); }},
        {"ADD K30000 K10000 D0 wraps in 16 bits",
         [] {
             FAddr fa[3] = {Immediate16(30000), Immediate16(10000), Element(D(0))};
             INST_ADD(1, fa);
         },
         [] { EXPECT_EQ(Word(D(0)), int16_t(40000)); }},
        {"SUB K3 K5 K4Y0",
         [] {
             // The K4Y0 operand is read back as the 16-bit word at Y0, and 3 - 5 leaves -2 there.
             FAddr fa[3] = {Immediate16(3), Immediate16(5), {0xAC000000 + 0x0100, 0}};
             INST_SUB(1, fa);
         },
         [] { EXPECT_EQ(Word(0x0100), -2); }},
        {"EADD F1.5 F2.25 D0",
         [] {
             FAddr fa[3] = {ImmediateFloat(1.5f), ImmediateFloat(2.25f), Element(D(0))};
             INST_EADD(1, fa);
         },
         [] {
             const FAddr d0 = Element(D(0));
             // ReadFloat takes a non-const pointer, while d0 is const.
             EXPECT_EQ(ReadFloat(const_cast<FAddr*>(&d0)), 3.75f);
         }},
        {"ROL D0 K4",
         [] {
             // Rotating 0x8421 left by 4 carries the top nibble 8 to the bottom: 0x4218.
             SetWord(D(0), int16_t(0x8421));
             FAddr fa[2] = {Element(D(0)), Immediate16(4)};
             INST_ROL(1, fa);
         },
         [] { EXPECT_EQ(uint16_t(Word(D(0))), 0x4218); }},
        {"ROL K1Y0 K1 rotates four bits",
         [] {
             // Only the low nibble, 1000 in binary, rotates, and becomes 0001; the high nibble 9
             // stays, giving 0x91.
             plc_store(0x0100, 1, 0x98);
             FAddr fa[2] = {{0xA0000000 + 0x0100, 0}, Immediate16(1)};
             INST_ROL(1, fa);
         },
         [] { EXPECT_EQ(plc_load(0x0100, 1), 0x91u); }},
        {"ZCP K10 K20 K15 M0",
         [] {
             // 15 lies within 10 to 20, so only the middle bit, M1, is set; M0 and M2 from 0x05
             // are cleared, giving 0x02.
             plc_store(0x0200, 1, 0x05);
             FAddr fa[4] = {Immediate16(10), Immediate16(20), Immediate16(15), Element(0x0200, 0)};
             INST_ZCP(1, fa);
         },
         [] { EXPECT_EQ(plc_load(0x0200, 1), 0x02u); }},
        {"ZCP K10 K20 K25 M6 spans a byte",
         [] {
             // 25 is above 20, so the third of M6, M7 and M8 is set: M8 is bit 0 of 0x0201, which
             // reads as 0x0100.
             FAddr fa[4] = {Immediate16(10), Immediate16(20), Immediate16(25), Element(0x0200, 6)};
             INST_ZCP(1, fa);
         },
         [] { EXPECT_EQ(plc_load(0x0200, 2), 0x0100u); }},
        {"ZRST M3 M12",
         [] {
             // M3 to M12 are bits 3 to 12 of the word, and clearing them from 0xFFFF leaves 0x0007
             // | 0xE000 = 0xE007.
             plc_store(0x0200, 2, 0xFFFF);
             FAddr fa[2] = {Element(0x0200, 3), Element(0x0201, 4)};
             INST_ZRST(1, fa);
         },
         [] { EXPECT_EQ(plc_load(0x0200, 2), 0xE007u); }},
        {"ZRST D5 D2 clears D5 alone",
         [] {
             // With the range reversed, from D5 down to D2, only D5 is cleared, and the loop
             // checks that D0 to D7 other than D5 stay 1.
             for (int n = 0; n < 8; ++n)
                 SetWord(D(n), 1);
             FAddr fa[2] = {Element(D(5)), Element(D(2))};
             INST_ZRST(1, fa);
         },
         [] {
             for (int n = 0; n < 8; ++n)
                 EXPECT_EQ(Word(D(n)), n == 5 ? 0 : 1) << n;
         }},
        {"ZRST D0 M0 across areas does nothing",
         [] {
             // The ends lie in different areas, so D0 keeps its 1.
             SetWord(D(0), 1);
             FAddr fa[2] = {Element(D(0)), Element(0x0200, 0)};
             INST_ZRST(1, fa);
         },
         [] { EXPECT_EQ(Word(D(0)), 1); }},
        {"FROM K1 K2 D0 K3",
         [] {
             // Module 1 holds 100 to 105; three words from word 2 give 102, 103 and 104, and D3
             // stays 0.
             for (int i = 0; i < 6; ++i)
                 PLC_SetModuleWord(1, i, uint16_t(100 + i));
             FAddr fa[4] = {Immediate16(1), Immediate16(2), Element(D(0)), Immediate16(3)};
             INST_FROM(1, fa);
         },
         [] {
             EXPECT_EQ(Word(D(0)), 102);
             EXPECT_EQ(Word(D(1)), 103);
             EXPECT_EQ(Word(D(2)), 104);
             EXPECT_EQ(Word(D(3)), 0);
         }},
        {"FROM past the buffer stops at its end",
         [] {
             // Starting at the last buffer word with a count of 30000, copying stops at the
             // buffer's end, so D1 keeps its 5.
             FAddr fa[4] = {Immediate16(0), Immediate16(PLC_MODULE_BUFFER_WORDS - 1), Element(D(0)),
                            Immediate16(30000)};
             SetWord(D(1), 5);
             INST_FROM(1, fa);
         },
         [] { EXPECT_EQ(Word(D(1)), 5); }},
        {"MOV with the rung off does nothing",
         [] {
             FAddr fa[2] = {Immediate16(1), Element(D(0))};
             INST_MOV(0, fa);
         },
         [] { EXPECT_EQ(Word(D(0)), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears memory so each case starts from zeros, which the rung-off case relies on.
        PLC_Reset();
        c.run();
        c.check();
    }
}

// PLSY is called once per simulated millisecond, and the output bit is recorded before the tick
// advances.
TEST_F(RunTimeTest, PulseOutputCountsPulsesOnTheTick) {
    // PLSY K100 K3 Y1: a 10 ms period, high for 5 ms, three pulses.
    FAddr fa[3] = {Immediate16(100), Immediate16(3), Element(0x0100, 1)};
    std::string wave;
    for (int ms = 0; ms < 40; ++ms) {
        INST_PLSY(1, fa);
        wave += Bit(0x0100, 1) ? '1' : '0';
        PLC_AdvanceTick(1);
    }
    // Three pulses of 5 ms high and 5 ms low, then the output stays low.
    EXPECT_EQ(wave, "1111100000111110000011111000000000000000");
    // Turning the rung off drives Y1 low.
    INST_PLSY(0, fa);
    EXPECT_FALSE(Bit(0x0100, 1));
}

// The watchdog count is kept outside PLC memory, so the scan of the whole memory can require it
// all to stay 0.
TEST_F(RunTimeTest, WatchdogCountsWhileInterruptControlAndNopChangeNothing) {
    INST_EI();
    INST_DI();
    INST_NOP();
    INST_WDT();
    INST_WDT();
    EXPECT_EQ(PLC_WdtCount(), 2u);
    for (uint32_t offset = 0; offset < PLC_MEM_SIZE; offset += 4)
        ASSERT_EQ(plc_load(offset, 4), 0u) << offset;
}

// plc_store sets X1 (bit 1 of 0x0000), and Y3 with Y4 give 0x18 in the Y byte.
TEST_F(RunTimeTest, UserCodeReachesElementsByNumberWithinTheirAreas) {
    SET_M(10);
    SET_Y(3);
    SETD_Y(4);
    SET_SM(999);
    SET_D(5, -4);
    SET_DD(6, 100000);
    SET_FD(8, 0.5f);
    plc_store(0x0000, 1, 0x02);
    EXPECT_TRUE(GET_M(10));
    EXPECT_EQ(plc_load(0x0100, 1), 0x18u);
    EXPECT_TRUE(GET_Y(3) && GETD_Y(4));
    EXPECT_TRUE(GET_SM(999));
    EXPECT_EQ(GET_D(5), -4);
    EXPECT_EQ(GET_DD(6), 100000);
    EXPECT_EQ(GET_FD(8), 0.5f);
    EXPECT_TRUE(GET_X(1) && GETD_X(1));
    RST_M(10);
    RSTD_Y(4);
    RST_Y(3);
    RST_SM(999);
    EXPECT_FALSE(GET_M(10) || GET_Y(3) || GET_Y(4) || GET_SM(999));

    // Numbers past an area read 0 and change nothing.
    SET_M(0xFFFF);
    SET_D(0xFFFF, 1);
    SET_DD(8191, 1);
    // The check starts at 0x0600 and skips D5 to D9, which SET_D(5), SET_DD(6) and SET_FD(8) still
    // hold.
    for (uint32_t offset = 0x0600; offset < PLC_MEM_SIZE; offset += 2) {
        if (offset < D(5) || offset > D(9)) {
            ASSERT_EQ(Word(offset), 0) << offset;
        }
    }
    EXPECT_FALSE(GET_X(0xFFFF));
}
