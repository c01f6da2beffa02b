#include "codegen/CScaner.h"
#include "tests/codegen/IlTestCatalog.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every scanned token as "kind:value:text", up to and including the end, blank-separated.
std::string Scan(const QString& text) {
    CInstTypeTable types;
    IlTestCatalog::AddLdOutMov(types);
    CScaner scaner(text, types);
    QStringList tokens;
    for (;;) {
        const IlToken& token = scaner.ScanToken();
        tokens << QStringLiteral("%1:%2:%3").arg(token.Kind).arg(token.Value).arg(token.Text);
        if (token.Kind == TokenEnd)
            return tokens.join(u' ').toStdString();
    }
}

TEST(CScanerTest, PairsAndSingleOperators) {
    EXPECT_EQ(Scan(QStringLiteral("A&&B")), "13:0:A 10:0:&& 13:0:B 12:0:EOF");
    EXPECT_EQ(Scan(QStringLiteral("A||B")), "13:0:A 11:0:|| 13:0:B 12:0:EOF");
    // The token after a single & or | is read again, line ends included.
    EXPECT_EQ(Scan(QStringLiteral("A&B |\nOUT")), "13:0:A 0:0:& 13:0:B 0:0:| 20:2:OUT 12:0:EOF");
    // Raw tokens skip blanks, so a pair may be written apart.
    EXPECT_EQ(Scan(QStringLiteral("& &&&|")), "10:0:&& 10:0:&& 0:0:| 12:0:EOF");
    EXPECT_EQ(Scan(QStringLiteral("(~!x);/")), "0:0:( 0:0:~ 0:0:! 13:0:x 0:0:) 0:0:; 0:0:/ 12:0:EOF");
}

TEST(CScanerTest, EndIsStickyAndStraysAreMarked) {
    EXPECT_EQ(Scan(QStringLiteral("LD # \" '")), "20:1:LD 18:0:???? 15:0: 16:0:  12:0:EOF");
    CInstTypeTable types;
    CScaner scaner(QStringLiteral("X"), types);
    scaner.ScanToken();
    EXPECT_EQ(scaner.ScanToken().Kind, TokenEnd);
    EXPECT_EQ(scaner.ScanToken().Text, QStringLiteral("EOF"));
    EXPECT_FALSE(scaner.StrayChar());
}

} // namespace
