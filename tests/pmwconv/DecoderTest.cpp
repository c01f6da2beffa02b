/*
 * Tests of the PMW converter's decoding. Header checks map a type code and file size to a type
 * index and program area size, or to an error message. Conversion tests feed programs of
 * little-endian 16-bit words and compare the IL text, with lines joined by CRLF and trailing NOPs
 * removed. Further tests cover error messages naming the instruction number and last good
 * instruction, operand errors with a 10-byte dump, single decoding steps and NOP trimming.
 */
#include "platform/TextCodec.h"
#include "pmwconv/CMyException.h"
#include "pmwconv/CPmwConverter.h"
#include "tests/pmwconv/PmwImage.h"

#include <QStringList>
#include <gtest/gtest.h>

using Harnox::CMyException;
using Harnox::CPmwConverter;

namespace {

// %1 is the 1-based number of the failing instruction and %2 the text of the last instruction that
// decoded.
const QString kUnrecognised =
    QStringLiteral("数据格式错误(指令无法识别或指令暂不支持) \r\n 第%1条指令,最后一条正确指令为%2");
const QString kDeviceError = QStringLiteral("数据格式错误(元器件类型或地址错误!)");

// Joins with CRLF and no trailing CRLF, matching the converter's output once trailing NOPs are
// trimmed.
QByteArray Lines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")).toLatin1();
}

// A header case expects either a type index with its area size, or, when typeIndex is -1, a thrown
// error with `error` as its message.
struct HeaderCase {
    int typeCode;
    qsizetype fileSize;
    int typeIndex; // -1: error
    int areaSize;
    const char* error;
};

// 254 bytes gives the bare format error, and 255–4414 bytes the size error. Codes 3, 8 and 0xFF
// are refused. Codes 0–2 and 4–7 map to indexes 0–6. Only codes 5 and 7 at 16415 bytes or more get
// the 16000-byte area.
TEST(CheckFileHeaderTest, TypeCodeAndLengthChooseTheArea) {
    const HeaderCase cases[] = {
        {0, 254, -1, 0, "数据格式错误"},
        {0, 255, -1, 0, "数据格式错误(文件大小)"},
        {0, 4414, -1, 0, "数据格式错误(文件大小)"},
        {3, 4415, -1, 0, "数据格式错误(PLC类型)"},
        {8, 4415, -1, 0, "数据格式错误(PLC类型)"},
        {0xFF, 20000, -1, 0, "数据格式错误(PLC类型)"},
        {0, 4415, 0, 4000, nullptr},
        {1, 4415, 1, 4000, nullptr},
        {2, 16415, 2, 4000, nullptr},
        {4, 16415, 3, 4000, nullptr},
        {5, 16415, 4, 16000, nullptr},
        {5, 16414, 4, 4000, nullptr},
        {6, 20000, 5, 4000, nullptr},
        {7, 16415, 6, 16000, nullptr},
        {7, 5000, 6, 4000, nullptr},
    };
    for (const HeaderCase& c : cases) {
        const PmwImage image(c.typeCode, c.fileSize);
        const auto* data = reinterpret_cast<const uint8_t*>(image.Bytes().constData());
        int areaSize = 0;
        try {
            EXPECT_EQ(CPmwConverter::CheckFileHeader(data, c.fileSize, areaSize), c.typeIndex) << c.typeCode;
            EXPECT_EQ(areaSize, c.areaSize) << c.typeCode << " " << c.fileSize;
            EXPECT_EQ(c.error, nullptr);
        } catch (const CMyException& error) {
            // The message is converted from the ANSI code page before it is compared. Reaching
            // this point means the case must have an expected error text.
            EXPECT_EQ(TextCodec::FromAnsi(error.Message()), QString::fromUtf8(c.error)) << c.typeCode;
        }
    }
}

// Words are little-endian, so "00 24" is 0x2400 (LD X000) and "0F 00" is END. ASC carries its text
// in even bytes, as in 41 00 42 00 43 00 for ABC.
TEST(ConvertTest, EveryInstructionFamilyOfTheCoverageProgram) {
    PmwImage image;
    image.Program("00 24 00 4F 0A 50 64 68 17 75 00 C5 01 D8 05 EE"
                  "C2 01 00 A8 C5 01 02 8F 05 06 64 80 00 80 03 0E 0A 80 00 80"
                  "CA 01 01 84 CE 01 02 84 FA FF FB FF FC FF FD FF F8 FF F9 FF"
                  "0A 00 00 80 64 88 0B 00 00 80 0D 00 C8 86 00 86 08 00 00 88"
                  "28 00 64 80 00 80 C8 86 00 86"
                  "28 10 1F 82 00 80 00 86 00 88"
                  "29 00 A0 80 86 80 01 00 00 00 00 86 00 86 00 00 00 00"
                  "29 10 FF 80 FF 80 FF 00 FF 00 14 86 00 86 00 00 00 00"
                  "D1 01 FF 80 FF 80 FF 00 FF 00 38 86 00 80 00 00 00 00"
                  "28 00 00 84 08 88 C8 96 40 86"
                  "38 00 0A A0 00 82 00 86 00 86 02 86 00 86"
                  "A8 00 41 00 42 00 43 00 00 00 00 00 00 00 00 00 00 00 90 86 01 86"
                  "10 00 14 88 00 80"
                  "4A 01 E8 80 03 80 00 80 00 80 00 84 05 80"
                  "1C 00 0A B0 01 B8 14 F0 FF F7 FF FF 16 00 0F 00 00 80");
    const ConvertResult result = ConvertImage(image);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.text, Lines({"LD X000",
                                  "AND M8000",
                                  "ANI S10",
                                  "OR M100",
                                  "ORI Y027",
                                  "OUT Y000",
                                  "SET M1",
                                  "RST C5",
                                  "LD M1536",
                                  "ANDI M8002",
                                  "TMR T5 K100",
                                  "CNT C3 K10",
                                  "LDP X001",
                                  "ORP X002",
                                  "MPS",
                                  "MRD",
                                  "MPP",
                                  "INV",
                                  "ANB",
                                  "ORB",
                                  "MC N0 M100",
                                  "MCR N0",
                                  "RST D100",
                                  "PLS M0",
                                  "MOV K100 D100",
                                  "MOVP H1F D1000",
                                  "DMOV K100000 D0",
                                  "DMOVP K-1 D10",
                                  "LDD= K-1 Z0",
                                  "MOV K4M0 D100V1",
                                  "ADD K10Z2 D0 D1",
                                  "ASC ABC D200",
                                  "CJ P10",
                                  "PLSY K1000 K0 Y000",
                                  "FEND",
                                  "P10",
                                  "I1",
                                  "STL S20",
                                  "RET",
                                  "NOP",
                                  "IRET",
                                  "END"}));
}

struct ProgramCase {
    const char* name;
    const char* program;
    const char* text;
};

// The small programs show that words after END are skipped, and that NOPs between instructions are
// kept while trailing ones are trimmed. A program of only NOPs gives empty text.
TEST(ConvertTest, SmallPrograms) {
    const ProgramCase cases[] = {
        {"three lines", "00 24 00 C5 0F 00", "LD X000\r\nOUT Y000\r\nEND"},
        {"words after END are not read", "00 24 0F 00 00 80 00 90", "LD X000\r\nEND"},
        {"trailing NOPs without END", "00 24 FF FF 00 C5", "LD X000\r\nNOP\r\nOUT Y000"},
        {"only NOPs", "", ""},
        {"octal X", "08 24 FF 24 0F 00", "LD X010\r\nLD X377\r\nEND"},
        {"STL of M8254", "FE FF 0F 00", "STL M8254\r\nEND"},
        {"empty ASC text", "A8 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 C8 86 00 86 0F 00",
         "ASC  D100\r\nEND"},
        {"IPCMD of another device", "05 B4 0F 00", "IPCMD X005\r\nEND"},
        {"OUT of a timer by address", "05 C6 0F 00", "TMR T5\r\nEND"},
        {"OUT of a counter by device word", "02 00 05 8E 0F 00", "CNT C5\r\nEND"},
        {"MC with M nesting", "0A 00 64 88 00 80 0F 00", "MC M100 S0\r\nEND"},
        {"DFROM is 34 bytes",
         "AD 00 01 80 00 80 00 00 00 00 02 80 00 80 00 00 00 00 C8 86 00 86 00 00 00 00 "
         "01 80 00 80 00 00 00 00 0F 00",
         "DFROM K1 K2 D100 K1\r\nEND"},
        {"pulse forms", "40 10 C8 86 00 86 41 10 C8 86 00 86 00 00 00 00 0F 00", "INCP D100\r\nDINCP D100\r\nEND"},
        {"second PLSY family", "4B 01 E8 80 03 80 00 00 00 00 00 80 00 80 00 00 00 00 00 84 05 80 00 00 00 00 0F 00",
         "DPLSY K1000 K0 Y000\r\nEND"},
    };
    for (const ProgramCase& c : cases) {
        const ConvertResult result = ConvertImage(PmwImage().Program(c.program));
        EXPECT_TRUE(result.ok) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(result.text, QByteArray(c.text)) << c.name;
    }
}

TEST(ConvertTest, InstructionReachingPastTheAreaIsDecodedWhole) {
    PmwImage image;
    // The MOV starts at byte 3994 of the 4000-byte area, so its last 4 bytes lie past the area.
    // The output is LD X000, 1996 NOPs for bytes 2–3993, then the MOV: 1998 lines.
    image.Program("00 24").Program("28 00 64 80 00 80 C8 86 00 86", 3994);
    const ConvertResult result = ConvertImage(image);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const QList<QByteArray> lines = result.text.split('\n');
    EXPECT_EQ(lines.size(), 1998);
    EXPECT_EQ(lines.front(), "LD X000\r");
    EXPECT_EQ(lines.back(), "MOV K100 D100");
}

struct AreaCase {
    int typeCode;
    qsizetype fileSize;
    const char* error; // null: the program decodes as LD X000
};

// An unknown word at byte 4000 is instruction 4000 / 2 + 1 = 2001. The 16000-byte area reaches it
// and fails after a NOP, while the 4000-byte area stops before it.
TEST(ConvertTest, AreaSizeDecidesWhereDecodingStops) {
    const AreaCase cases[] = {
        {5, 16415, "数据格式错误(指令无法识别或指令暂不支持) \r\n 第2001条指令,最后一条正确指令为NOP"},
        {7, 16415, "数据格式错误(指令无法识别或指令暂不支持) \r\n 第2001条指令,最后一条正确指令为NOP"},
        {5, 16414, nullptr},
        {6, 20000, nullptr},
    };
    for (const AreaCase& c : cases) {
        const ConvertResult result =
            ConvertImage(PmwImage(c.typeCode, c.fileSize).Program("00 24").Program("00 80", 4000));
        if (c.error == nullptr) {
            EXPECT_TRUE(result.ok) << c.typeCode;
            EXPECT_EQ(result.text, "LD X000") << c.typeCode;
        } else {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, QString::fromUtf8(c.error)) << c.typeCode;
        }
    }
}

struct ErrorCase {
    const char* name;
    const char* program;
    QString error;
};

// Unrecognised words name the instruction number and the last good line, which is empty when the
// first word fails. Operand errors append the 10 bytes starting at the bad operand.
TEST(ConvertTest, ErrorsNameTheInstructionOrTheOperand) {
    const ErrorCase cases[] = {
        {"unknown third word", "00 24 00 C5 00 80", kUnrecognised.arg(3).arg(QStringLiteral("OUT Y000"))},
        {"unknown first word", "00 80", kUnrecognised.arg(1).arg(QString())},
        {"word 0xAFFF", "00 24 FF AF", kUnrecognised.arg(2).arg(QStringLiteral("LD X000"))},
        {"unnamed word below 0x2000", "00 24 0E 00", kUnrecognised.arg(2).arg(QStringLiteral("LD X000"))},
        {"unnamed pulse word", "00 24 14 10", kUnrecognised.arg(2).arg(QStringLiteral("LD X000"))},
        {"empty ASC text keeps its blanks out of the message",
         "A8 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 C8 86 00 86 00 80",
         kUnrecognised.arg(2).arg(QStringLiteral("ASC  D100"))},
        {"group 7 address", "03 27 0F 00", kDeviceError + QStringLiteral(" 03 27 0F 00 FF FF FF FF FF FF")},
        {"unknown device word", "C2 01 00 87 0F 00", kDeviceError + QStringLiteral(" 00 87 0F 00 FF FF FF FF FF FF")},
        {"STL word of group 7", "00 F7 0F 00", kDeviceError + QStringLiteral(" 00 F7 0F 00 FF FF FF FF FF FF")},
        {"STL word 0xF7FE", "FE F7 0F 00", kDeviceError + QStringLiteral(" FE F7 0F 00 FF FF FF FF FF FF")},
        {"line break in an ASC text", "A8 00 0D 00 0A 00 4C 00 44 00 20 00 4D 00 31 00 00 00 C8 86 00 86 0F 00",
         kDeviceError + QStringLiteral(" 0D 00 0A 00 4C 00 44 00 20 00")},
    };
    for (const ErrorCase& c : cases) {
        const ConvertResult result = ConvertImage(PmwImage().Program(c.program));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.error, c.error) << c.name;
    }
}

TEST(ConvertTest, MissingFileIsAConversionError) {
    CPmwConverter converter;
    EXPECT_THROW(converter.Convert(QStringLiteral("/nonexistent/folder/program.pmw")), CMyException);
    // After a failed conversion the IL text stays empty.
    EXPECT_TRUE(converter.GetIlText().isEmpty());
}

// DecodeStep returns one line with CRLF and advances position by the instruction's length. For an
// unknown word, or at the area's end, it returns a single blank and leaves position unchanged.
TEST(DecodeStepTest, EndOfAreaAndUnknownWordsGiveABlank) {
    const CPmwConverter converter;
    const QByteArray area = FromHex("00 24 00 80 FF FF");
    const auto* p = reinterpret_cast<const uint8_t*>(area.constData());
    int position = 0;
    EXPECT_EQ(converter.DecodeStep(p, 6, position), "LD X000\r\n");
    EXPECT_EQ(position, 2);
    EXPECT_EQ(converter.DecodeStep(p, 6, position), " ");
    EXPECT_EQ(position, 2);
    position = 6;
    EXPECT_EQ(converter.DecodeStep(p, 6, position), " ");
    EXPECT_EQ(position, 6);
}

// Trailing NOP lines and the final CRLF are removed. A label line such as P1 counts as a non-NOP
// line.
TEST(TrimTrailingNopsTest, CutsAfterTheLastLineThatIsNoNop) {
    const char* const cases[][2] = {
        {"LD X000\r\nNOP\r\nNOP\r\n", "LD X000"},
        {"LD X000\r\nNOP\r\nOUT Y000\r\nNOP\r\n", "LD X000\r\nNOP\r\nOUT Y000"},
        {"END\r\n", "END"},
        {"NOP\r\nNOP\r\n", ""},
        {"P1\r\nNOP\r\n", "P1"},
        {"NOP\r\nP1\r\n", "NOP\r\nP1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QByteArray text = c[0];
        CPmwConverter::TrimTrailingNops(text);
        EXPECT_EQ(text, QByteArray(c[1])) << c[0];
    }
}

} // namespace
