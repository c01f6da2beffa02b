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

} // namespace
