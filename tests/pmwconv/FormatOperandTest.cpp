/*
 * Tests of the converter's operand formatting and small helpers. A parameterized suite renders
 * operand bytes of kinds 0–4 (address in the opcode word, device word, 16-bit value, 32-bit value,
 * text), or expects the device error followed by a hex dump of the operand's first 10 bytes. Other
 * tests cover kinds above 4, the dump length, number formatting in any radix with padding, the hex
 * dump format, and renaming the index-register data registers to Z and V.
 */
#include "platform/TextCodec.h"
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"
#include "tests/pmwconv/PmwImage.h"

#include <gtest/gtest.h>

using Harnox::CMyException;
using Harnox::CPmwConverter;

namespace {

const QString kDeviceError = QStringLiteral("数据格式错误(元器件类型或地址错误!)");

// A null `text` means FormatOperand must throw the device error.
struct OperandCase {
    int kind;
    const char* bytes;
    const char* text; // null: the device error
};

// Names a case by its kind and bytes in test listings.
void PrintTo(const OperandCase& c, std::ostream* out) {
    *out << "kind " << c.kind << ": " << c.bytes;
}

// The operand bytes, followed by zeros so that an error's dump of 10 bytes stays inside.
QByteArray Operand(const char* hex) {
    // The 32 zero bytes let the longest operand and the 10-byte error dump read within the buffer.
    QByteArray bytes = FromHex(hex);
    bytes.append(32, '\0');
    return bytes;
}

// Returns the thrown message converted from ANSI, or an empty string when FormatOperand returns
// normally.
QString ErrorOf(int kind, const QByteArray& bytes) {
    try {
        CPmwConverter::FormatOperand(kind, reinterpret_cast<const uint8_t*>(bytes.constData()));
    } catch (const CMyException& error) {
        return TextCodec::FromAnsi(error.Message());
    }
    return {};
}

class FormatOperandTest : public ::testing::TestWithParam<OperandCase> {};

TEST_P(FormatOperandTest, RendersOrRefuses) {
    const OperandCase& c = GetParam();
    const QByteArray bytes = Operand(c.bytes);
    if (c.text != nullptr) {
        EXPECT_EQ(CPmwConverter::FormatOperand(c.kind, reinterpret_cast<const uint8_t*>(bytes.constData())),
                  QByteArray(c.text));
    } else {
        // The expected message is the prefix plus a dump of the first 10 bytes, including any zero
        // padding.
        const QByteArray dump = CPmwConverter::HexDump(reinterpret_cast<const uint8_t*>(bytes.constData()), 10);
        EXPECT_EQ(ErrorOf(c.kind, bytes), kDeviceError + QString::fromLatin1(dump));
    }
}

// Kind 0: the device address in the opcode word (byte 0, byte 1).
INSTANTIATE_TEST_SUITE_P(AddressInWord, FormatOperandTest,
                         ::testing::Values(OperandCase{0, "00 24", "X000"}, OperandCase{0, "17 25", "Y027"},
                                           OperandCase{0, "08 24", "X010"}, OperandCase{0, "FF 24", "X377"},
                                           OperandCase{0, "00 2F", "M8000"}, OperandCase{0, "FF 2F", "M8255"},
                                           OperandCase{0, "05 2E", "C5"}, OperandCase{0, "05 26", "T5"},
                                           OperandCase{0, "0A 20", "S10"}, OperandCase{0, "FF 23", "S1023"},
                                           OperandCase{0, "64 28", "M100"}, OperandCase{0, "FF 2D", "M1535"},
                                           OperandCase{0, "03 27", nullptr}, OperandCase{0, "00 F7", nullptr}));

// Kind 1: a device word.
INSTANTIATE_TEST_SUITE_P(DeviceWord, FormatOperandTest,
                         ::testing::Values(OperandCase{1, "00 80", "S0"}, OperandCase{1, "FF 83", "S1023"},
                                           OperandCase{1, "00 84", "X000"}, OperandCase{1, "17 85", "Y027"},
                                           OperandCase{1, "05 86", "T5"}, OperandCase{1, "64 88", "M100"},
                                           OperandCase{1, "00 A8", "M1536"}, OperandCase{1, "FF AD", "M3071"},
                                           OperandCase{1, "03 8E", "C3"}, OperandCase{1, "02 8F", "M8002"},
                                           OperandCase{1, "00 87", nullptr}, OperandCase{1, "00 A7", nullptr}));

// Kind 2: a 16-bit value with class, device type, bit groups and index registers.
INSTANTIATE_TEST_SUITE_P(
    Value16, FormatOperandTest,
    ::testing::Values(OperandCase{2, "C8 86 00 86", "D100"}, OperandCase{2, "00 86 00 88", "D1000"},
                      OperandCase{2, "00 86 00 80", "D8000"}, OperandCase{2, "38 86 00 80", "Z0"},
                      OperandCase{2, "3A 86 00 80", "V0"}, OperandCase{2, "78 86 01 80", "Z4"},
                      OperandCase{2, "0A 86 00 82", "T5"}, OperandCase{2, "0A 86 00 84", "C5"},
                      OperandCase{2, "FF 80 FF 80", "K-1"}, OperandCase{2, "64 80 00 80", "K100"},
                      OperandCase{2, "1F 82 00 80", "H1F"}, OperandCase{2, "14 88 00 80", "P10"},
                      OperandCase{2, "00 84 08 88", "K4M0"}, OperandCase{2, "08 84 04 84", "K2X010"},
                      OperandCase{2, "0A 84 00 80", "S10"}, OperandCase{2, "05 84 05 80", "Y005"},
                      OperandCase{2, "00 84 28 80", "M1536"}, OperandCase{2, "00 84 0F 80", "M8000"},
                      OperandCase{2, "C8 96 40 86", "D100V1"}, OperandCase{2, "0A A0 00 82", "K10Z2"},
                      OperandCase{2, "00 84 06 80", nullptr}, OperandCase{2, "00 81 00 80", nullptr},
                      OperandCase{2, "00 86 00 8A", nullptr}, OperandCase{2, "00 80 00 82", nullptr}));

// Kind 3: a 32-bit value in the even bytes.
INSTANTIATE_TEST_SUITE_P(Value32, FormatOperandTest,
                         ::testing::Values(OperandCase{3, "A0 80 86 80 01 00 00 00", "K100000"},
                                           OperandCase{3, "FF 80 FF 80 FF 00 FF 00", "K-1"},
                                           OperandCase{3, "FF 82 FF 80 FF 00 FF 00", "HFFFFFFFF"},
                                           OperandCase{3, "C8 86 00 86 00 00 00 00", "D100"},
                                           OperandCase{3, "00 84 08 88 00 00 00 00", "K4M0"},
                                           OperandCase{3, "00 89 00 80 00 00 00 00", nullptr}));

// Kind 4: up to 8 printable characters in the even bytes, ending at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Text, FormatOperandTest,
    ::testing::Values(OperandCase{4, "41 00 42 00 43 00 00 00", "ABC"},
                      OperandCase{4, "41 00 42 00 43 00 44 00 45 00 46 00 47 00 48 00 49 00", "ABCDEFGH"},
                      OperandCase{4, "00 00 41 00", ""}, OperandCase{4, "20 00", " "},
                      OperandCase{4, "7E 7F 21 00", "~!"}, OperandCase{4, "41 00 0D 00 0A 00 4C 00 44 00", nullptr},
                      OperandCase{4, "7F 00", nullptr}, OperandCase{4, "C4 00 E3 00", nullptr},
                      OperandCase{4, "09 00", nullptr}));

// Kinds above 4 give a different message from the device error.
TEST(FormatOperandKindTest, KindAboveFourIsRefused) {
    const QByteArray bytes = Operand("00 24");
    EXPECT_EQ(ErrorOf(5, bytes), QStringLiteral("数据格式错误(元器件类型或地址计算方式错误!)"));
}

// Only 10 bytes are dumped; the eleventh byte (EE) is left out.
TEST(FormatOperandKindTest, ErrorDumpsTheTenBytesAtTheOperand) {
    const QByteArray bytes = FromHex("03 27 0F 00 FF FF FF FF FF FF EE");
    EXPECT_EQ(ErrorOf(0, bytes), kDeviceError + QStringLiteral(" 03 27 0F 00 FF FF FF FF FF FF"));
}

struct NumberCase {
    int32_t value;
    int radix;
    int width;
    const char* text;
};

// Width is a minimum and is never cut: 1234 in octal is 2322, four digits for width 3. Negative
// values print as 32-bit two's complement in hex, but with a minus sign in decimal.
TEST(FormatNumberTest, DigitsSignAndPadding) {
    const NumberCase cases[] = {
        {8, 8, 3, "010"},          {255, 8, 3, "377"},
        {1234, 8, 3, "2322"},      {0, 8, 3, "000"},
        {0x1F, 16, 2, "1F"},       {5, 16, 2, "05"},
        {-1, 16, 0, "FFFFFFFF"},   {-1, 10, 0, "-1"},
        {100000, 10, 0, "100000"}, {INT32_MIN, 10, 0, "-2147483648"},
        {0xABC, 16, 0, "ABC"},     {-32768, 10, 0, "-32768"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(CPmwConverter::FormatNumber(c.value, c.radix, c.width, '0'), QByteArray(c.text)) << c.text;
}

// Each byte is a blank followed by two upper-case hex digits. A count of 0 gives an empty result.
TEST(HexDumpTest, BlankAndTwoUpperCaseDigitsPerByte) {
    const uint8_t bytes[] = {0x00, 0xAB, 0x0F};
    EXPECT_EQ(CPmwConverter::HexDump(bytes, 3), QByteArray(" 00 AB 0F"));
    EXPECT_EQ(CPmwConverter::HexDump(bytes, 0), QByteArray());
}

// D8028 and D8029 become Z0 and V0, and D8182–D8195 become Z1/V1 through Z7/V7 in pairs. Any other
// text, including D80280, K8028 and an empty string, is returned unchanged.
TEST(RenameIndexRegisterTest, DataRegistersOfTheIndexRegisters) {
    const char* const registers[][2] = {
        {"D8028", "Z0"}, {"D8029", "V0"},    {"D8182", "Z1"},    {"D8183", "V1"},      {"D8184", "Z2"},
        {"D8185", "V2"}, {"D8186", "Z3"},    {"D8187", "V3"},    {"D8188", "Z4"},      {"D8189", "V4"},
        {"D8190", "Z5"}, {"D8191", "V5"},    {"D8192", "Z6"},    {"D8193", "V6"},      {"D8194", "Z7"},
        {"D8195", "V7"}, {"D8027", "D8027"}, {"D8196", "D8196"}, {"D80280", "D80280"}, {"K8028", "K8028"},
        {"", ""},
    };
    for (const auto& pair : registers)
        EXPECT_EQ(CPmwConverter::RenameIndexRegister(pair[0]), QByteArray(pair[1])) << pair[0];
}

} // namespace
