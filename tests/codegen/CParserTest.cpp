/*
 * Tests IlParseTree, which scans instruction-list text against a CInstTypeTable and links the
 * statements it finds into a list. IlTestCatalog::AddLdOutMov supplies the known mnemonics. Dump
 * renders the list as text, each statement with its text after @ its line, operands in
 * parentheses, joined by " | ". Parse builds the list once; StrayChar keeps the line of a
 * character the scanner does not know. The last test checks that a very long list is freed on a
 * small stack.
 */
#include "codegen/IlParseTree.h"
#include "tests/codegen/IlTestCatalog.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <string_view>

namespace {

using namespace std::string_view_literals;

struct ParseCase {
    const char* name;
    std::u16string_view text;
    const char* statements;
    int strayLine; // 0: no stray character
};

void PrintTo(const ParseCase& parseCase, std::ostream* out) {
    *out << parseCase.name;
}

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, BuildsTheStatementList) {
    CInstTypeTable types;
    IlTestCatalog::AddLdOutMov(types);
    IlParseTree tree(QString::fromUtf16(GetParam().text.data(), GetParam().text.size()), types);
    EXPECT_EQ(IlTestCatalog::Dump(tree.Parse()), GetParam().statements);
    EXPECT_EQ(tree.StrayChar() ? tree.StrayChar()->Line : 0, GetParam().strayLine);
}

// The cases show the scanner's rules. Comments and CR LF are skipped, with line counting kept.
// Mnemonics match case-sensitively, and a comma is an operand of its own. A mnemonic in an operand
// position uses up that slot without being listed, so later words stand alone. U+FFFF ends the
// text, and missing operands show as EOF.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTable,
    ::testing::Values(ParseCase{"TwoLines", u"LD X0\r\nOUT Y0", "1:1:LD@1(2:0:X0@1) | 1:2:OUT@2(2:0:Y0@2)", 0},
                      ParseCase{"BlanksAndComments", u"LD\r\n  X0// note\r\n/* a\r\nb */OUT Y0",
                                "1:1:LD@1(2:0:X0@2) | 1:2:OUT@4(2:0:Y0@4)", 0},
                      ParseCase{"LeadingLineEnd", u"\r\nLD X0", "1:1:LD@2(2:0:X0@2)", 0},
                      ParseCase{"CaseMatters", u"ld X0", "0:0:ld@1 | 0:0:X0@1", 0},
                      ParseCase{"CommaIsAnOperand", u"MOV K1,D0", "1:3:MOV@1(2:0:K1@1 2:0:,@1) | 0:0:D0@1", 0},
                      ParseCase{"MnemonicFillsLastSlot", u"MOV K1 LD X0", "1:3:MOV@1(2:0:K1@1) | 0:0:X0@1", 0},
                      ParseCase{"MnemonicFillsFirstSlot", u"MOV LD K1 D0", "1:3:MOV@1(2:0:K1@1) | 0:0:D0@1", 0},
                      ParseCase{"StrayEndsTheList", u"LD X0 # OUT Y0", "1:1:LD@1(2:0:X0@1)", 1},
                      ParseCase{"StrayFirst", u"$ LD X0", "0:0:????@1 | 1:1:LD@1(2:0:X0@1)", 1},
                      ParseCase{"StrayOperand", u"LD X0\nOUT \u8f93\nLD X1",
                                "1:1:LD@1(2:0:X0@1) | 1:2:OUT@2(2:0:????@2) | 1:1:LD@3(2:0:X1@3)", 2},
                      ParseCase{"NulIsStray", u"LD X0\n\n\0"sv, "1:1:LD@1(2:0:X0@1)", 3},
                      ParseCase{"NonAsciiInComments", u"LD X0 // \u6ce8\u91ca\n/* \u00e9 */OUT Y0",
                                "1:1:LD@1(2:0:X0@1) | 1:2:OUT@2(2:0:Y0@2)", 0},
                      ParseCase{"EmptyText", u"", "0:0:EOF@1", 0},
                      ParseCase{"BlanksAndCommentsOnly", u" \t/* c */ // d\n", "0:0:EOF@2", 0},
                      ParseCase{"EndCode", u"LD X0\uFFFF\r\nOUT Y0", "1:1:LD@1(2:0:X0@1)", 0},
                      ParseCase{"MissingOperands", u"MOV K1", "1:3:MOV@1(2:0:K1@1 2:0:EOF@1)", 0},
                      ParseCase{"LastWordOut", u"LD X0\nOUT", "1:1:LD@1(2:0:X0@1) | 1:2:OUT@2(2:0:EOF@2)", 0},
                      ParseCase{"OpenBlockComment", u"LD X0 /* open\n", "1:1:LD@1(2:0:X0@1)", 0},
                      ParseCase{"OpenLineComment", u"LD X0 // open", "1:1:LD@1(2:0:X0@1)", 0},
                      ParseCase{"LogicalAnd", u"A&&B", "0:0:A@1 | 0:0:&&@1 | 0:0:B@1", 0},
                      ParseCase{"Quotes", u"OUT \" '", "1:2:OUT@1(2:0:@1) | 0:0: @1", 0}));

// First is null before the first Parse, and a second Parse returns the same first statement rather
// than parsing again.
TEST(CParserTest, ParsesOnce) {
    CInstTypeTable types;
    IlTestCatalog::AddLdOutMov(types);
    IlParseTree tree(QStringLiteral("LD X0"), types);
    EXPECT_EQ(tree.First(), nullptr);
    const IlStatement* first = tree.Parse();
    EXPECT_EQ(tree.Parse(), first);
    EXPECT_EQ(tree.First(), first);
}

// When two types share ZRST, the one added later is used: code 8 with two operands.
TEST(CParserTest, SharedMnemonicTakesTheLaterType) {
    CInstTypeTable types;
    IlTestCatalog::AddInstType(types, 7, QStringLiteral("ZRST"), 1);
    IlTestCatalog::AddInstType(types, 8, QStringLiteral("ZRST"), 2);
    IlParseTree tree(QStringLiteral("ZRST D0 D9"), types);
    EXPECT_EQ(IlTestCatalog::Dump(tree.Parse()), "1:8:ZRST@1(2:0:D0@1 2:0:D9@1)");
}

// A scanner made before a type was added does not see its mnemonic. The same text parses as three
// plain words in before and as one instruction in after.
TEST(CParserTest, MnemonicAddedLaterReachesOnlyNewScanners) {
    CInstTypeTable types;
    IlTestCatalog::AddLdOutMov(types);
    const QString text = QStringLiteral("ZRST D0 D9");
    IlParseTree before(text, types);
    IlTestCatalog::AddInstType(types, 2001, QStringLiteral("ZRST"), 2);
    IlParseTree after(text, types);
    EXPECT_EQ(IlTestCatalog::Dump(before.Parse()), "0:0:ZRST@1 | 0:0:D0@1 | 0:0:D9@1");
    EXPECT_EQ(IlTestCatalog::Dump(after.Parse()), "1:2001:ZRST@1(2:0:D0@1 2:0:D9@1)");
}

// A printable character is shown in quotes; NUL is shown as its U+ code point.
TEST(CParserTest, StrayCharacterMessageNamesLineAndCharacter) {
    EXPECT_EQ(IlStrayChar({3, u'#'}).Message(), QStringLiteral("Line:3 unknown character '#'!"));
    EXPECT_EQ(IlStrayChar({12, u'\0'}).Message(), QStringLiteral("Line:12 unknown character U+0000!"));
}

// Every prefix of a text mixing comments, quotes, stray characters, non-ASCII and U+FFFF must
// parse to a non-empty list. No instruction may hold more operands than its type has parameters,
// and a statement that is not an instruction holds none. The length streamed into the failure
// message names the prefix.
TEST(CParserTest, EveryTruncationOfAMixedTextParses) {
    CInstTypeTable types;
    IlTestCatalog::AddLdOutMov(types);
    const QString text =
        QString::fromUtf16(u"LD X0 /* a\r\n */ MOV K1,D0 // c\r\nOUT \"' # A&&B|C \u00e9 MOV LD\uFFFF Z");
    for (qsizetype length = 0; length <= text.size(); ++length) {
        IlParseTree tree(text.left(length), types);
        const IlStatement* statement = tree.Parse();
        ASSERT_NE(statement, nullptr);
        for (; statement; statement = statement->Next) {
            int operands = 0;
            for (const IlStatement* operand = statement->FirstChild; operand; operand = operand->Next)
                ++operands;
            const CInstType* type =
                statement->Kind == IlStatement::Instruction ? types.FindInstType(statement->Code) : nullptr;
            EXPECT_LE(operands, type ? int(type->Params.size()) : 0) << length;
        }
    }
}

// Parses and frees a long list on a thread whose stack is far too small for a recursive free.
void* ParseLongListOnSmallStack(void* text) {
    CInstTypeTable types;
    IlTestCatalog::AddLdOutMov(types);
    // The tree is held by unique_ptr so that reset frees it on this thread, before the count is
    // returned.
    auto tree = std::make_unique<IlParseTree>(*static_cast<const QString*>(text), types);
    const IlStatement* statement = tree->Parse();
    int count = 0;
    for (; statement; statement = statement->Next)
        ++count;
    tree.reset();
    // The count goes back through pthread's void* result, by way of intptr_t.
    return reinterpret_cast<void*>(static_cast<intptr_t>(count));
}

TEST(CParserTest, LongListIsFreedOnASmallStack) {
    // 200000 lines give 200000 LD statements, each with its own operand.
    const QString text = QStringLiteral("LD X0\n").repeated(200000);
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // The stack size must be set on the attributes before pthread_create; the test passes only if
    // parsing and freeing both finish on that 256 KiB stack.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    // text is passed by address; pthread_join waits for the thread before text goes out of scope.
    ASSERT_EQ(pthread_create(&thread, &attributes, ParseLongListOnSmallStack, const_cast<QString*>(&text)), 0);
    void* count = nullptr;
    ASSERT_EQ(pthread_join(thread, &count), 0);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(reinterpret_cast<intptr_t>(count), 200000);
}

} // namespace
