/*
 * Checks the PMW instruction tables of CPmwConverter against fixed expectations. RowFor looks a
 * word up in the same order as the decoder: long-form table first, then the instruction table, and
 * the first matching row wins. One test scans every 16-bit word to make sure rows overlap only
 * where a shadowed row is followed by STL. Another pins the mnemonic, operand count and operand
 * kind for sample words, and a third checks the byte length the two matchers report for each
 * operand layout.
 */
#include "pmwconv/CPmwConverter.h"

#include <QSet>
#include <gtest/gtest.h>

using Harnox::CPmwConverter;
using Harnox::CPmwInstDesc;

namespace {

// Result of RowFor; the defaults, an empty mnemonic and -1 for both numbers, mean no row matched.
struct Decoded {
    QByteArray mnemonic;
    int operandCount = -1;
    int operandKind = -1;
};

// The row that decodes a word: the first match of the long-form table, else of the instruction table.
Decoded RowFor(const CPmwConverter& converter, uint16_t word) {
    // The word is split low byte first, as it lies in the file: 0x1028 becomes p = {0x28, 0x10}.
    const uint8_t p[2] = {uint8_t(word & 0xFF), uint8_t(word >> 8)};
    // The long-form table is searched before the instruction table, so a word matched by both
    // decodes by its long-form row.
    for (const auto* table : {&converter.PmwLongFormTable(), &converter.PmwInstructionTable()}) {
        for (const CPmwInstDesc& row : *table) {
            if (row.MatchesWord(p))
                return {row.Mnemonic(), row.OperandCount(), row.OperandKind()};
        }
    }
    // No row in either table matched.
    return {};
}

TEST(InstructionTableTest, OnlyStlSharesWordsWithEarlierRows) {
    const CPmwConverter converter;
    const QSet<QByteArray> shadowed = {"NOP", "MPS", "MRD", "MPP", "INV", "ANB", "ORB", "RET"};
    // An int counter, because a uint16_t would wrap at 0xFFFF and the loop would never end.
    for (int word = 0; word <= 0xFFFF; ++word) {
        const uint8_t p[2] = {uint8_t(word & 0xFF), uint8_t(word >> 8)};
        QList<QByteArray> matches;
        for (const auto* table : {&converter.PmwLongFormTable(), &converter.PmwInstructionTable()}) {
            for (const CPmwInstDesc& row : *table) {
                if (row.MatchesWord(p))
                    matches.append(row.Mnemonic());
            }
        }
        // Matches are collected in table order, so when two rows share a word, STL must be the
        // later one and the earlier one must be among the shadowed mnemonics.
        if (matches.size() > 1) {
            ASSERT_EQ(matches.size(), 2) << std::hex << word;
            EXPECT_TRUE(shadowed.contains(matches[0])) << std::hex << word;
            EXPECT_EQ(matches[1], "STL") << std::hex << word;
        }
    }
}

// A null mnemonic means RowFor must find no row, and the count and kind are then not checked.
struct RowCase {
    uint16_t word;
    const char* mnemonic; // null: no row
    int operandCount;
    int operandKind;
};

TEST(InstructionTableTest, FormsOfTheAppliedFamilies) {
    // Pairs such as 0x0028/0x1028 check that the 0x1000 bit selects the pulse form. Words like
    // 0x10A8, 0x1014 and 0x8000 must match no row at all.
    const RowCase cases[] = {
        {0x0028, "MOV", 2, 2},   {0x1028, "MOVP", 2, 2},  {0x0029, "DMOV", 2, 3},   {0x1029, "DMOVP", 2, 3},
        {0x002A, "SMOV", 5, 2},  {0x102A, "SMOVP", 5, 2}, {0x002B, nullptr, 0, 0},  {0x00A8, "ASC", 2, 4},
        {0x10A8, nullptr, 0, 0}, {0x00A9, nullptr, 0, 0}, {0x0014, "SRET", 0, 2},   {0x1014, nullptr, 0, 0},
        {0x0082, "PLSY", 3, 2},  {0x0083, "DPLSY", 3, 3}, {0x014A, "PLSY", 3, 2},   {0x014B, "DPLSY", 3, 3},
        {0x01D0, "LD=", 2, 2},   {0x01D1, "LDD=", 2, 3},  {0x01E9, "ANDD<>", 2, 3}, {0x01FD, "ORD>=", 2, 3},
        {0x01DB, "LDD<=", 2, 3}, {0x11D0, nullptr, 0, 0}, {0x00AD, "DFROM", 4, 3},  {0x0172, "WR3A", 3, 2},
        {0x1172, "WR3AP", 3, 2}, {0x0136, "SWAP", 1, 2},  {0x1137, "DSWAPP", 1, 3}, {0x001E, "WDT", 0, 2},
        {0x01C5, "ANDI", 1, 1},  {0x5123, "ANI", 1, 0},   {0x0E07, "OUT", 2, 0},    {0x0605, "OUT", 2, 0},
        {0x000D, "RST", 1, 2},   {0xF7FF, "RET", 0, 0},   {0xF123, "STL", 1, 0},    {0xB00A, "IPCMD", 1, 0},
        {0x01CF, "ORF", 1, 1},   {0x000A, "MC", 2, 1},    {0x8000, nullptr, 0, 0},  {0x1000, nullptr, 0, 0},
    };
    const CPmwConverter converter;
    for (const RowCase& c : cases) {
        const Decoded row = RowFor(converter, c.word);
        // QByteArray(nullptr) is empty, so it equals the mnemonic of a Decoded that matched
        // nothing.
        EXPECT_EQ(row.mnemonic, QByteArray(c.mnemonic)) << std::hex << c.word;
        if (c.mnemonic != nullptr) {
            EXPECT_EQ(row.operandCount, c.operandCount) << c.mnemonic;
            EXPECT_EQ(row.operandKind, c.operandKind) << c.mnemonic;
        }
    }
}

TEST(InstructionTableTest, LengthsOfTheOperandLayouts) {
    struct LengthCase {
        const char* bytes;
        int length;
    };
    const LengthCase cases[] = {
        {"0F 00", 2},                                                              // kind 0 without operands
        {"00 24", 2},                                                              // kind 0, one operand in the word
        {"05 06 64 80 00 80", 6},                                                  // kind 0, a set value after the word
        {"0A 00 00 80 64 88", 6},                                                  // kind 1, two device words
        {"28 00 64 80 00 80 C8 86 00 86", 10},                                     // kind 2
        {"A8 00 41 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 C8 86 00 86", 22}, // kind 4
    };
    const CPmwConverter converter;
    for (const LengthCase& c : cases) {
        // Spaces are removed so that fromHex sees plain digit pairs.
        QByteArray bytes = QByteArray::fromHex(QByteArray(c.bytes).replace(' ', ""));
        // The zero padding lets the matchers read past the instruction without leaving the buffer,
        // so the reported length must come from the operand layout and not from the end of the
        // data.
        bytes.append(40, '\0');
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
        int length = 0;
        QByteArray line;
        // The || stops at the first table that matches, in the same order as RowFor.
        ASSERT_TRUE(converter.MatchLongFormTable(p, length, line) || converter.MatchInstructionTable(p, length, line))
            << c.bytes;
        EXPECT_EQ(length, c.length) << c.bytes;
    }
}

} // namespace
