#include "codegen/IlParseTree.h"
#include "tests/codegen/CodeGenFixture.h"
#include "tests/codegen/IlTestCatalog.h"

#include <gtest/gtest.h>

namespace {

// A network's IL as the ladder emits it, parsed on a shipped model's own instruction types.
TEST(ShippedModelParseTest, NetworkTextParsesOnTheModelCatalog) {
    CConfigCollection catalogs;
    ASSERT_TRUE(LoadShippedModel(catalogs, "QX3-16MR"));

    IlParseTree tree(QStringLiteral("LD X0\r\nANDI M8002\r\nMOV K100 D0\r\nOUT Y0\r\nZRST M0 M10\r\n") + QChar(0xFFFF),
                     catalogs.InstTypeTable);
    EXPECT_EQ(IlTestCatalog::Dump(tree.Parse()),
              "1:1:LD@1(2:0:X0@1) | 1:4:ANDI@2(2:0:M8002@2) | 1:201:MOV@3(2:0:K100@3 2:0:D0@3) | "
              "1:7:OUT@4(2:0:Y0@4) | 1:230:ZRST@5(2:0:M0@5 2:0:M10@5)");
    EXPECT_FALSE(tree.StrayChar());
}

// The timer and counter coils are written as OUT on their device as well as under their own names; an OUT on
// any other device stays the output coil.
TEST(ShippedModelParseTest, OutOnATimerOrCounterIsItsCoilWithTheSetValue) {
    CConfigCollection catalogs;
    ASSERT_TRUE(LoadShippedModel(catalogs, "QX3-16MR"));
    const struct {
        const char* text;
        const char* statements;
    } cases[] = {
        {"OUT T0 K10", "1:40:OUT@1(2:0:T0@1 2:0:K10@1)"},
        {"TMR T0 K10", "1:40:TMR@1(2:0:T0@1 2:0:K10@1)"},
        {"OUT C3 D5\r\nLD X0", "1:41:OUT@1(2:0:C3@1 2:0:D5@1) | 1:1:LD@2(2:0:X0@2)"},
        {"OUT T12\r\nLD X0", "1:40:OUT@1(2:0:T12@1) | 0:0:X0@2"},
        {"OUT Y0\r\nOUT M1", "1:7:OUT@1(2:0:Y0@1) | 1:7:OUT@2(2:0:M1@2)"},
        {"OUT TX K1", "1:7:OUT@1(2:0:TX@1) | 0:0:K1@1"},
        {"OUT t0 K10", "1:7:OUT@1(2:0:t0@1) | 0:0:K10@1"},
    };
    for (const auto& c : cases) {
        IlParseTree tree(QString::fromLatin1(c.text), catalogs.InstTypeTable);
        EXPECT_EQ(IlTestCatalog::Dump(tree.Parse()), c.statements) << c.text;
    }
}

} // namespace
