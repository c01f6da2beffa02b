/*
 * Checks the run-time library's operand decoding against FAddr words built the same way as
 * generated C. The first test feeds each entry of kDecodeCases to plc_decode and compares area,
 * element, bit, index register and group digits. The other tests read through plc_read and the
 * float readers at widths of 1, 16 and 32 bits, and check where writes land. Each test starts from
 * memory cleared by RunTimeTest::SetUp, and the fixture then fills four index registers so indexed
 * operands have known offsets.
 */
#include "tests/plcrt/RunTimeFixture.h"

#include <string>

namespace {

// One expected decoding: the FAddr word, then the area, element, bit, index register number and
// digit count plc_decode should report. An out-of-range case keeps its area but reports element
// -1; a word with no valid class reports PLC_NONE.
struct DecodeCase {
    const char* operand;
    uint32_t addr;
    PlcAreaId area;
    int element; // -1: no element
    int bit;
    int indexRegister;
    int groupDigits;
};

// Index registers of the cases: Z1 = 16, Z2 = 5, V1 = -3, Z7 = 30000.
const DecodeCase kDecodeCases[] = {
    {"X7", 0x63800000 + 0x0000, PLC_X, 7, 7, -1, 0},
    {"M10", 0x61000000 + 0x0201, PLC_M, 10, 2, -1, 0},
    {"S4095", 0x63800000 + 0x07FF, PLC_S, 4095, 7, -1, 0},
    {"SM8", 0x60000000 + 0x0881, PLC_SM, 8, 0, -1, 0},
    {"T3", 0x60000000 + 0x1000 + 3 * 2, PLC_T, 3, 0, -1, 0},
    {"C200", 0x60000000 + 0x1400 + 200 * 4, PLC_C, 200, 0, -1, 0},
    {"D100", 0x60000000 + 0x2000 + 100 * 2, PLC_D, 100, 0, -1, 0},
    {"SD5", 0x60000000 + 0x6000 + 5 * 2, PLC_SD, 5, 0, -1, 0},
    {"P127", 0x60000000 + 0x6900 + 127 * 4, PLC_P, 127, 0, -1, 0},
    {"L5", 0x60000000 + 0x6C00 + 5 * 2, PLC_L, 5, 0, -1, 0},
    {"D100Z2", 0x80100000 + 0x2000 + 100 * 2, PLC_D, 105, 0, 2, 0},
    {"D100V1", 0x80480000 + 0x2000 + 100 * 2, PLC_D, 97, 0, 9, 0},
    {"M10Z1", 0x81080000 + 0x0201, PLC_M, 26, 2, 1, 0},
    {"K4M10", 0xAD000000 + 0x0201, PLC_M, 10, 2, -1, 4},
    {"K4M0", 0xAC000000 + 0x0200, PLC_M, 0, 0, -1, 4},
    {"K1Y0", 0xA0000000 + 0x0100, PLC_Y, 0, 0, -1, 1},
    {"K8X0", 0xBC000000 + 0x0000, PLC_X, 0, 0, -1, 8},
    {"K4M0Z1", 0xCC080000 + 0x0200, PLC_M, 16, 0, 1, 4},
    {"K10", 0x20000000 + 0xA, PLC_NONE, -1, 0, -1, 0},
    {"H10V1", 0x40480000 + 0x10, PLC_NONE, -1, 0, 9, 0},
    // Out of range: an index past the area, a group past the area's end, a gap in the map, no class.
    {"D8000Z7", 0x80380000 + 0x2000 + 8000 * 2, PLC_D, -1, 0, 7, 0},
    {"D100V1 below D0", 0x80480000 + 0x2000 + 1 * 2, PLC_D, -1, 0, 9, 0},
    {"K4 at the end of PLS", 0xAC000000 + 0x09FF, PLC_PLS, -1, 0, -1, 4},
    {"gap after PLS", 0x60000000 + 0x0A00, PLC_NONE, -1, 0, -1, 0},
    {"class 0", 0x00000000 + 0x2000, PLC_NONE, -1, 0, -1, 0},
    {"class 7", 0xE0000000 + 0x2000, PLC_NONE, -1, 0, -1, 0},
};

// Fixture whose SetUp writes the index registers the cases expect. Z registers are 16-bit words at
// 0x6810 + 2n and V registers at 0x6800 + 2n, so V1 is register number 9 in the cases (0x480000 =
// 9 << 19).
class OperandDecoding : public RunTimeTest {
protected:
    void SetUp() override {
        RunTimeTest::SetUp();
        SetWord(0x6810 + 1 * 2, 16);    // Z1
        SetWord(0x6810 + 2 * 2, 5);     // Z2
        SetWord(0x6800 + 1 * 2, -3);    // V1
        SetWord(0x6810 + 7 * 2, 30000); // Z7
    }
};

} // namespace

// Worked cases: D100Z2 gives 100 + 5 = 105. M10Z1 gives 10 + 16 = 26. D8000Z7 gives 8000 + 30000,
// which is past D, so the element is -1 while area D and register 7 are still reported.
TEST_F(OperandDecoding, AddrWordsGiveAreaElementBitAndIndexRegister) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.operand);
        const FAddr fa = {c.addr, 0};
        const PlcOperand op = plc_decode(&fa);
        // A decode that finds no area leaves op.area null, and this maps it to PLC_NONE.
        EXPECT_EQ(op.area ? op.area->id : PLC_NONE, c.area);
        EXPECT_EQ(op.element, c.element);
        EXPECT_EQ(op.bit, c.bit);
        EXPECT_EQ(op.indexRegister, c.indexRegister);
        EXPECT_EQ(op.groupDigits, c.groupDigits);
    }
}

TEST_F(OperandDecoding, ValuesByWidthFromImmediatesElementsAndGroups) {
    SetWord(0x2000 + 10 * 2, -2);
    SetWord(0x2000 + 11 * 2, 3); // D11:D10 = 0x0003FFFE
    SetFloat(0x2000 + 20 * 2, 2.5f);
    // Stores 0xA5C3 with its low byte 0xC3 at 0x0201, so M8-M15 hold 0xC3 and M16-M23 hold 0xA5.
    plc_store(0x0201, 2, 0xA5C3); // M8-M23
    struct Read {
        const char* operand;
        FAddr fa;
        int width;
        int32_t value;
    };
    // Worked group reads: K1M8 is the low nibble of 0xC3, giving 3. K2M12 joins the high nibble of
    // 0xC3 with the low nibble of 0xA5, giving 0x5C. K4M8 is all 16 bits, sign-extended as int16.
    // H10V1 gives 0x10 - 3 = 13. K5V1 keeps its 32-bit immediate in the second FAddr word, so it
    // gives 5 - 3 = 2.
    const Read reads[] = {
        {"K-1 (16 bits)", Immediate16(-1), 16, -1},
        {"K100000 (32 bits)", Immediate32(100000), 32, 100000},
        {"H10V1 (16 bits)", {0x40480000 + 0x10, 0}, 16, 0x10 - 3},
        {"K5V1 (32 bits)", {0x40480000, 5}, 32, 2},
        {"D10", Element(0x2000 + 10 * 2), 16, -2},
        {"D10 (32 bits)", Element(0x2000 + 10 * 2), 32, 0x0003FFFE},
        {"D8191 (32 bits) crosses the end of D", Element(0x2000 + 8191 * 2), 32, 0},
        {"M8", Element(0x0201, 0), 16, 1},
        {"K1M8", {0xA0000000 + 0x0201, 0}, 16, 0x3},
        {"K2M12", {0xA4000000 + 0x0201 + (4u << 23), 0}, 16, 0x5C},
        {"K4M8", {0xAC000000 + 0x0201, 0}, 16, int16_t(0xA5C3)},
        {"K4M8 (bit)", {0xAC000000 + 0x0201, 0}, 1, 1},
        {"L5", Element(0x6C00 + 5 * 2), 16, 5},
        {"L63", Element(0x6C00 + 63 * 2), 16, 63},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.operand);
        const PlcOperand op = plc_decode(&read.fa);
        EXPECT_EQ(plc_read(&op, &read.fa, read.width), read.value);
    }
    const FAddr d20 = Element(0x2000 + 20 * 2);
    EXPECT_EQ(ReadFloat(const_cast<FAddr*>(&d20)), 2.5f);
    FAddr f = ImmediateFloat(-0.5f);
    EXPECT_EQ(ReadFloat(&f), -0.5f);
}

// A label element reads as its own number. Neither a 16-bit nor a 32-bit write of 9 changes what
// it reads.
TEST_F(OperandDecoding, LabelsReadTheirNumberAndKeepIt) {
    FAddr l5 = Element(0x6C00 + 5 * 2);
    EXPECT_EQ(f_read_ushort(&l5), 5);
    WriteWord(&l5, 9);
    f_write_uint(&l5, 9);
    EXPECT_EQ(f_read_ushort(&l5), 5);
}

TEST_F(OperandDecoding, WritesLandInTheirElementAndNeverOutsideTheArea) {
    FAddr k4y0 = {0xAC000000 + 0x0100, 0};
    WriteWord(&k4y0, 0x1234);
    EXPECT_EQ(Word(0x0100), 0x1234);

    // A one-digit group at bit 4 of Y writes only bits 4-7, so 0x1234 becomes 0x12F4 and the other
    // nibbles stay.
    FAddr k1y4 = {0xA0000000 + 0x0100 + (4u << 23), 0};
    WriteWord(&k1y4, 0xF);
    EXPECT_EQ(Word(0x0100), 0x12F4);

    FAddr m0Indexed = {0x80080000 + 0x0200, 0}; // M0Z1, Z1 = 16: M16
    // Z1 is stored again here, at 0x6810 + 2. M16 is byte 0x0202, bit 0.
    SetWord(0x6810 + 2, 16);
    WriteBit(&m0Indexed, TRUE);
    EXPECT_TRUE(Bit(0x0202, 0));

    // An index past the end of D would reach SD; the write is dropped and the memory stays as it was.
    SetWord(0x6810 + 2, 200);
    // With Z1 = 200, D8000 moves past the end of D. The loop below checks every word from 0x5E00
    // up to the V registers at 0x6800, which covers the rest of D and all of SD.
    FAddr d8000 = {0x80080000 + 0x2000 + 8000 * 2, 0};
    WriteDWord(&d8000, -1);
    for (uint32_t offset = 0x5E00; offset < 0x6800; offset += 2)
        ASSERT_EQ(Word(offset), 0) << offset;

    // An immediate operand keeps its value; writing 1 to it still reads back 7.
    FAddr immediate = Immediate16(7);
    WriteWord(&immediate, 1);
    EXPECT_EQ(f_read_short(&immediate), 7);
}
