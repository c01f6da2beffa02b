/*
 * Checks the starting values of a new CModAddr, and how SetElement turns an element number and a
 * bit width into a Modbus address, area and register count using the bases and areas of a
 * CAddrType. It also checks the size limit that FitsValue puts on count times width.
 */
#include "project/CModAddr.h"
#include "project/CAddrType.h"

#include <gtest/gtest.h>

namespace {

// Sets only the four Modbus fields the cases need; an area of 255 appears wherever a case has no
// mapping for that width, and SetElement refuses those cases.
CAddrType Type(uint16_t bitBase, uint8_t bitArea, uint16_t wordBase, uint8_t wordArea) {
    CAddrType type;
    type.BitModbusBase = bitBase;
    type.BitModbusArea = bitArea;
    type.WordModbusBase = wordBase;
    type.WordModbusArea = wordArea;
    return type;
}

struct ElementCase {
    const char* name;
    CAddrType type;
    int32_t number;
    int32_t width;
    bool set;
    uint16_t addr;
    uint16_t area;
    uint16_t count;
};

// Lets gtest name a failing case by its text rather than dumping the struct's bytes.
void PrintTo(const ElementCase& c, std::ostream* os) {
    *os << c.name;
}

class ModAddrElement : public ::testing::TestWithParam<ElementCase> {};

} // namespace

TEST(CModAddr, StartsAsOneElementNotReadYet) {
    const CModAddr record;
    EXPECT_EQ(record.Count, 1);
    EXPECT_EQ(record.Status, 1);
    EXPECT_EQ(record.Tick, 0u);
    EXPECT_EQ(record.Value, (std::array<uint8_t, CModAddr::kValueBytes>{}));
}

TEST_P(ModAddrElement, TakesTheMappingOfTheWidth) {
    const ElementCase& c = GetParam();
    CModAddr record;
    record.Addr = 7;
    // Addr is preset to 7 so that a refused call can be seen to leave the record untouched.
    EXPECT_EQ(record.SetElement(c.type, c.number, c.width), c.set);
    if (!c.set) {
        EXPECT_EQ(record.Addr, 7); // unchanged
        return;
    }
    EXPECT_EQ(record.Width, c.width);
    EXPECT_EQ(record.Addr, c.addr);
    EXPECT_EQ(record.Area, c.area);
    EXPECT_EQ(record.Count, c.count);
}

// Width 16 adds the number to the word base, as in 33 + 100 = 133 in area 4 with count 1, while
// width 32 keeps that address and takes two registers; 65000 + 535 = 65535 is the last address
// that fits, so 536 is refused.
INSTANTIATE_TEST_SUITE_P(
    Areas, ModAddrElement,
    ::testing::Values(ElementCase{"Coil", Type(101, 0, 0, 255), 10, 1, true, 111, 0, 1},
                      ElementCase{"DiscreteInput", Type(17, 1, 0, 255), 0, 1, true, 17, 1, 1},
                      ElementCase{"HoldingRegister", Type(0, 255, 33, 4), 100, 16, true, 133, 4, 1},
                      ElementCase{"InputRegister", Type(0, 255, 1, 3), 5, 16, true, 6, 3, 1},
                      ElementCase{"ThirtyTwoBits", Type(0, 255, 33, 4), 100, 32, true, 133, 4, 2},
                      ElementCase{"TimerContactAndValue", Type(2049, 0, 4097, 4), 3, 1, true, 2052, 0, 1},
                      ElementCase{"LastAddress", Type(0, 255, 65000, 4), 535, 16, true, 65535, 4, 1},
                      // A 16-bit sum would wrap onto element 0 of another area.
                      ElementCase{"BeyondTheLastAddress", Type(0, 255, 65000, 4), 536, 16, false, 0, 0, 0},
                      ElementCase{"FarBeyond", Type(0, 255, 1, 4), 0x7fffffff, 16, false, 0, 0, 0},
                      ElementCase{"NegativeNumber", Type(0, 255, 100, 4), -1, 16, false, 0, 0, 0},
                      ElementCase{"NoBitMapping", Type(0, 255, 33, 4), 0, 1, false, 0, 0, 0},
                      ElementCase{"NoWordArea", Type(101, 0, 33, 255), 0, 16, false, 0, 0, 0},
                      ElementCase{"OtherWidth", Type(101, 0, 33, 4), 0, 8, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The pairs sit on either side of 528 bits in all: 1 × 528 and 16 × 33 fit, 1 × 529 and 16 × 34 do
// not; a zero count and a width of 8 are refused whatever their product.
TEST(CModAddr, CountTimesWidthMustFitTheValue) {
    EXPECT_TRUE(CModAddr::FitsValue(1, 528));
    EXPECT_FALSE(CModAddr::FitsValue(1, 529));
    EXPECT_TRUE(CModAddr::FitsValue(16, 33));
    EXPECT_FALSE(CModAddr::FitsValue(16, 34));
    EXPECT_TRUE(CModAddr::FitsValue(32, 2));
    EXPECT_FALSE(CModAddr::FitsValue(32, 34));
    EXPECT_FALSE(CModAddr::FitsValue(16, 0));
    EXPECT_FALSE(CModAddr::FitsValue(8, 1));
}
