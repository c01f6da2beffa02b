#include "project/OperandText.h"
#include "project/NameText.h"
#include "project/ProgramDirWithBackslash.h"
#include "tests/project/SymbolTableFixture.h"
#include "tests/support/TestPaths.h"

namespace {

// Symbols D100 Speed, M5 (no symbol), "M0" named by another row's symbol. Subroutines named in operands are
// tested on the code layer's units (SubroutineOperandsTest).
class OperandTextTest : public SymbolTableFixture {
protected:
    OperandTextTest() {
        UserTable(m_symbols, "U", {{"D100", "Speed", ""}, {"M5", "", ""}, {"D7", "M0", ""}, {"D100", "Other", ""}});
        m_context.symbols = &m_symbols;
    }

    std::pair<QString, QString> Resolve(const QString& text) const {
        QString addr;
        QString symbol;
        EXPECT_TRUE(ResolveOperandText(m_context, text, addr, symbol));
        return {addr, symbol};
    }

    QString Display(int mode, const QString& addr, const QString& symbol = QString()) {
        m_context.displayMode = mode;
        QString display = QStringLiteral("unchanged");
        EXPECT_TRUE(FormatOperandDisplay(m_context, display, addr, symbol));
        return display;
    }

    OperandContext m_context;
};

using Resolved = std::pair<QString, QString>;

} // namespace

TEST_F(OperandTextTest, ResolvesAddressesAndSymbols) {
    EXPECT_EQ(Resolve("D100"), Resolved("D100", "Speed"));
    EXPECT_EQ(Resolve("Speed"), Resolved("D100", "Speed"));
    EXPECT_EQ(Resolve("Other"), Resolved("D100", "Other"));
    EXPECT_EQ(Resolve("D100:Anything"), Resolved("D100", "Speed"));
    // The symbol half is never looked up.
    EXPECT_EQ(Resolve("Speed:x"), Resolved("Speed", ""));
    EXPECT_EQ(Resolve("Speed:"), Resolved("D100", "Speed"));
    // An address that another row names as its symbol is taken as the address.
    UserTable(m_symbols, "V", {{"M0", "Motor", ""}});
    EXPECT_EQ(Resolve("M0"), Resolved("M0", "Motor"));
    // Exact and case-sensitive; the address is left as typed.
    EXPECT_EQ(Resolve("d100"), Resolved("d100", ""));
}

TEST_F(OperandTextTest, ResolvingKeepsAPassedSymbolWhenNothingMatches) {
    QString addr;
    QString symbol = QStringLiteral("kept");
    ResolveOperandText(m_context, QStringLiteral("D5"), addr, symbol);
    EXPECT_EQ(addr, QStringLiteral("D5"));
    EXPECT_EQ(symbol, QStringLiteral("kept"));
}

TEST_F(OperandTextTest, DisplayFollowsTheMode) {
    struct Case {
        const char* addr;
        const char* symbol;
        const char* modes[4]; // display modes 0, 1, 2 and an unknown one
    };
    const Case cases[] = {
        {"D100", "", {"Speed", "D100", "D100:Speed", "unchanged"}},
        {"d100", "", {"D100", "D100", "D100", "D100"}}, // lookups come before upper-casing
        {"M0", "Anything", {"Anything", "M0", "M0:Anything", "unchanged"}},
        {"M5", "passed", {"M5", "M5", "M5", "M5"}}, // the row names no symbol
        {"k10", "", {"K10", "K10", "K10", "K10"}},
    };
    for (const Case& c : cases) {
        for (int mode = 0; mode < 4; ++mode)
            EXPECT_EQ(Display(mode == 3 ? 7 : mode, c.addr, c.symbol), QString::fromUtf8(c.modes[mode]))
                << c.addr << " mode " << mode;
    }
}

TEST_F(OperandTextTest, WithoutProjectPartsNothingIsNamed) {
    const OperandContext empty;
    QString addr;
    QString symbol;
    ResolveOperandText(empty, QStringLiteral("Speed"), addr, symbol);
    EXPECT_EQ(addr, QStringLiteral("Speed"));
    QString display;
    FormatOperandDisplay(empty, display, QStringLiteral("d1"), QString());
    EXPECT_EQ(display, QStringLiteral("D1"));
}

TEST(NameText, RefusesTheNineCharacters) {
    EXPECT_TRUE(IsValidNameText(u"电机_Speed-1 (a)"));
    EXPECT_TRUE(IsValidNameText(u""));
    for (QChar c : QStringView(u"<>?\\\"*:/."))
        EXPECT_FALSE(IsValidNameText(QString(QStringLiteral("ab")) + c)) << int(c.unicode());
}

TEST_F(OperandTextTest, ProgramDirEndsWithASeparator) {
    EXPECT_EQ(GetProgramDirWithBackslash(), TestPaths::Source(u"/tests/project/fixtures/symbols/"));
}
