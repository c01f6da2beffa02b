#include "codegen/CTokenizer.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every raw token of the text as "kind:text@line", up to and including the end, blank-separated.
std::string RawTokens(const QString& text) {
    CTokenizer tokenizer(text);
    QStringList tokens;
    for (;;) {
        const int kind = tokenizer.NextToken();
        tokens << QStringLiteral("%1:%2@%3").arg(kind).arg(tokenizer.TokenText()).arg(tokenizer.Line());
        if (kind == CTokenizer::EndOfText)
            return tokens.join(u' ').toStdString();
    }
}

struct RawCase {
    const char* name;
    const char16_t* text;
    const char* expected;
};

void PrintTo(const RawCase& rawCase, std::ostream* out) {
    *out << rawCase.name;
}

class RawTokenTable : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawTokenTable, SplitsAsReadersAccept) {
    EXPECT_EQ(RawTokens(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RawTokenTable,
    ::testing::Values(
        // Numbers and signed or compared values are words.
        RawCase{"NumbersAreWords", u"K4M0 -5 D100V1 <= H1F", "-4:K4M0@1 -4:-5@1 -4:D100V1@1 -4:<=@1 -4:H1F@1 -1:@1"},
        // Blanks of every kind separate; a comma is a token of its own.
        RawCase{"BlanksAndComma", u"MOV\tK1,\vD0\f", "-4:MOV@1 -4:K1@1 44:@1 -4:D0@1 -1:@1"},
        // CR LF, a lone CR and a lone LF each count one line.
        RawCase{"LineEnds", u"A\r\nB\rC\nD", "-4:A@1 10:@2 -4:B@2 10:@3 -4:C@3 10:@4 -4:D@4 -1:@4"},
        // A line comment keeps its line end; a block comment counts its LFs but not its CRs.
        RawCase{"Comments", u"A// x\nB/* 1\r\n2\n**/C", "-4:A@1 10:@2 -4:B@2 -4:C@4 -1:@4"},
        // A lone slash is a token; "/*/" does not close the comment it opens.
        RawCase{"SlashAndOpenComment", u"A/B/*/ x */C", "-4:A@1 47:@1 -4:B@1 -4:C@1 -1:@1"},
        // The end code ends the text wherever it stands, also inside a word.
        RawCase{"EndCode", u"LD X0\uFFFF OUT Y0", "-4:LD@1 -4:X0@1 -1:@1"},
        RawCase{"EndCodeInWord", u"AB\uFFFFC", "-4:AB@1 -1:@1"},
        RawCase{"EndCodeInBlockComment", u"A /* \uFFFF */ B", "-4:A@1 -1:@1"},
        RawCase{"EndCodeInLineComment", u"A // \uFFFF\nC", "-4:A@1 -1:@1"},
        RawCase{"EndCodeAfterSlash", u"A /\uFFFF B", "-4:A@1 47:@1 -1:@1"},
        // Unterminated comments run to the end of the text.
        RawCase{"OpenBlockComment", u"A /* x\n", "-4:A@1 -1:@2"}, RawCase{"OpenLineComment", u"A // x", "-4:A@1 -1:@1"},
        // Quotes and stray characters are one-character tokens with empty text.
        RawCase{"QuotesAndStrays", u"\"'#\u00e9", "34:@1 39:@1 35:@1 233:@1 -1:@1"}));

TEST(CTokenizerTest, PushedBackTokenComesAgainWithItsText) {
    CTokenizer tokenizer(QStringLiteral("& B C"));
    ASSERT_EQ(tokenizer.NextToken(), '&');
    ASSERT_EQ(tokenizer.NextToken(), CTokenizer::Word);
    tokenizer.PushBack();
    EXPECT_EQ(tokenizer.NextToken(), CTokenizer::Word);
    EXPECT_EQ(tokenizer.TokenText(), u"B");
    EXPECT_EQ(tokenizer.NextToken(), CTokenizer::Word);
    EXPECT_EQ(tokenizer.TokenText(), u"C");
}

TEST(CTokenizerTest, ReadCharStaysAtTheEnd) {
    CTokenizer tokenizer(QStringLiteral("a"));
    EXPECT_EQ(tokenizer.ReadChar(), u'a');
    EXPECT_EQ(tokenizer.ReadChar(), CTokenizer::EndCode);
    EXPECT_EQ(tokenizer.ReadChar(), CTokenizer::EndCode);
}

TEST(CTokenizerTest, ToStringNamesTheLastToken) {
    CTokenizer tokenizer(QStringLiteral("W,\n\""));
    QStringList texts;
    for (int i = 0; i < 5; ++i) {
        tokenizer.NextToken();
        texts << tokenizer.ToString();
    }
    EXPECT_EQ(texts.join(u'|').toStdString(), "W|','|EOL||EOF");
}

} // namespace
