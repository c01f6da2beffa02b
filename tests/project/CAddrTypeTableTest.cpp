/*
 * Tests CAddrTypeTable on the "operands" fixture. FindAddrType matches the prefix regardless of
 * case, checks the number against the type's number system and range, and rewrites the text in
 * place to a normalised form. IsValidAddr gives the same verdict without the rewrite. Further
 * tests cover index registers, element numbers, ClassifyOperand's ten operand kinds, the type
 * combo, non-ASCII and empty prefixes from the "prefixes" fixture, and that a reload clears the
 * old types.
 */
#include "ModelCatalogFixture.h"

#include "project/dialogs/AddrTypeCombo.h"

#include <QComboBox>

namespace {

class AddrTypeTableTest : public ModelCatalogFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Load("operands", "")); }
    const CAddrTypeTable& Table() const { return m_catalogs.AddrTypeTable; }
};

TEST_F(AddrTypeTableTest, FindsAndNormalisesAddresses) {
    struct Case {
        const char16_t* text;
        int32_t id; // -1: no type
        const char16_t* normalised;
    };
    // Normalising upper-cases the prefix and drops leading zeros ("M010" to "M10", "M" to "M0"),
    // and hexadecimal digits become lower case ("w00ff" to "Wff"). Bit addresses keep their zeros
    // ("d0100.05"). "X18" fails because 8 is not an octal digit, and "D100.16" because the bit is
    // 16. Refused texts are left unchanged.
    const Case cases[] = {{u"m10", 1, u"M10"},
                          {u"M010", 1, u"M10"},
                          {u"M10", 1, u"M10"},
                          {u"M", 1, u"M0"},
                          {u"M999", 1, u"M999"},
                          {u"M1000", -1, u"M1000"},
                          {u"X17", 0, u"X17"},
                          {u"x010", 0, u"X10"},
                          {u"X18", -1, u"X18"},
                          {u"W1F", 5, u"W1f"},
                          {u"w00ff", 5, u"Wff"},
                          {u"W200", -1, u"W200"},
                          {u"SM10", 3, u"SM10"},
                          {u"S10", 2, u"S10"},
                          {u"sm", 3, u"SM0"},
                          {u"D100", 4, u"D100"},
                          {u"D100.5", 20, u"D100.5"},
                          {u"d0100.05", 20, u"D0100.05"},
                          {u"D100.16", -1, u"D100.16"},
                          {u"D100.", 20, u"D100."},
                          {u"Ω5", 25, u"Ω5"},
                          {u"", -1, u""},
                          {u"Q1", -1, u"Q1"},
                          {u"M1x", -1, u"M1x"},
                          {u"V8", -1, u"V8"}};
    for (const Case& c : cases) {
        QString text = QString::fromUtf16(c.text);
        // text is a copy because FindAddrType rewrites its argument, which keeps c.text intact for
        // the trace.
        const CAddrType* type = Table().FindAddrType(text);
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(type ? type->ID : -1, c.id);
        EXPECT_EQ(text, QString::fromUtf16(c.normalised));
        // IsValidAddr gets the original spelling and must agree with whether a type was found.
        EXPECT_EQ(Table().IsValidAddr(QString::fromUtf16(c.text)), c.id >= 0);
    }
}

TEST_F(AddrTypeTableTest, TellsIndexRegistersAndIndexableAddresses) {
    // V0 to V7 and Z registers are index registers, while V8 is outside the fixture's range.
    EXPECT_TRUE(Table().IsIndirectAddr(u"V7"));
    EXPECT_TRUE(Table().IsIndirectAddr(u"z0"));
    EXPECT_FALSE(Table().IsIndirectAddr(u"V8"));
    EXPECT_FALSE(Table().IsIndirectAddr(u"D0"));
    // Word D addresses can be indexed, but SM and the bit address D100.5 cannot.
    EXPECT_TRUE(Table().IsIndirectAccess(u"D7999"));
    EXPECT_FALSE(Table().IsIndirectAccess(u"SM0"));
    EXPECT_FALSE(Table().IsIndirectAccess(u"D100.5"));
}

TEST_F(AddrTypeTableTest, ParsesElementNumbersInTheTypesNumberSystem) {
    // Numbers are read in the type's base: X17 octal is 15 and W1f hexadecimal is 31. A bit
    // address gives 0, and a bare prefix gives 0.
    EXPECT_EQ(Table().FindAddrTypeByID(0)->ParseAddrNumber(u"X17"), 15);
    EXPECT_EQ(Table().FindAddrTypeByID(5)->ParseAddrNumber(u"W1f"), 31);
    EXPECT_EQ(Table().FindAddrTypeByID(3)->ParseAddrNumber(u"SM10"), 10);
    EXPECT_EQ(Table().FindAddrTypeByID(20)->ParseAddrNumber(u"D100.5"), 0);
    EXPECT_EQ(Table().FindAddrTypeByID(1)->ParseAddrNumber(u"M"), 0);
}

TEST_F(AddrTypeTableTest, ClassifiesTheTenOperandKinds) {
    struct Case {
        const char16_t* text;
        int kind; // 0: refused
        const char16_t* main = u"";
        const char16_t* index = u"";
        int groupSize = 0;
    };
    // Kinds: 1 hexadecimal, 2 indexed hexadecimal, 3 K decimal, 4 K with an E part, 5 F float, 6
    // indexed float, 7 address, 8 indexed address, 9 bit group, 10 indexed bit group. Worked
    // values: h-1 becomes HFFFFFFFF, an oversized K saturates at 2147483647, f-2.5e1 becomes
    // F-25.00, and H10D1 stays one constant because D is a hexadecimal digit. A group's size is
    // its K digit minus one, so K4 gives 3 and K8 gives 7.
    const Case cases[] = {
        // Constants.
        {u"H1f", 1, u"H1F"},
        {u"H", 1, u"H0"},
        {u"h-1", 1, u"HFFFFFFFF"},
        {u"H10V1", 2, u"H10", u"V1"},
        {u"h10z01", 2, u"H10", u"Z01"},
        {u"H10D1", 1, u"H10D1"},
        {u"H10M1", 0},
        {u"K-5", 3, u"K-5"},
        {u"100", 3, u"K100"},
        {u"-5", 3, u"K-5"},
        {u"K", 3, u"K0"},
        {u"k007", 3, u"K7"},
        {u"K99999999999", 3, u"K2147483647"},
        {u"K5E1", 4, u"K5", u"E1"},
        {u"k5e01", 4, u"K5", u"E1"},
        {u"K5V1", 0}, // a 16-bit index register after a K constant
        {u"F1.5", 5, u"F1.50"},
        {u"F", 5, u"F0.00"},
        {u"f-2.5e1", 5, u"F-25.00"},
        {u"F1.5V1", 6, u"F1.50", u"V1"},
        {u"F1.5M1", 0},
        {u"Finf", 0},
        {u"Fnan", 0},
        {u"F0x1p3", 0},
        {u"F1e39", 0},
        {u"F1e400", 0},
        // Addresses.
        {u"D100", 7, u"D100"},
        {u"m010", 7, u"m010"},
        {u"D100.5", 7, u"D100.5"},
        {u"D8000", 0},
        {u"D100Z2", 8, u"D100", u"Z2"},
        {u"D100V", 8, u"D100", u"V"},
        {u"D100Z8", 0},
        {u"SM0V1", 0},
        {u"D100M1", 0},
        // Bit groups.
        {u"K4M0", 9, u"M0", u"", 3},
        {u"K1m010", 9, u"M10", u"", 0},
        {u"K8X17", 9, u"X17", u"", 7},
        {u"K4D0", 0},
        {u"K4SM0", 0},
        // Only the digit right after the K counts: K12M0 is K1 of M0.
        {u"K12M0", 9, u"M0", u"", 0},
        {u"K0M0", 0},
        {u"K9M0", 0},
        {u"K+4M0", 0},
        {u"K4M0Z2", 10, u"M0", u"Z2", 3},
        {u"K2x10v1", 10, u"x10", u"v1", 1},
        {u"K12M0Z2", 10, u"M0", u"Z2", 0},
        {u"K4M0D1", 0},
        // Prefixes beginning with F, H or K are never addresses; other texts are refused.
        {u"FX0", 0},
        {u"HSC1", 0},
        {u"KM1", 0},
        {u"K1KM1", 0},
        {u"Ω5", 0},
        {u"", 0},
        {u"+", 0},
        {u"5D", 0},
        {u" D1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        ClassifiedOperand operand;
        const bool classified = Table().ClassifyOperand(QString::fromUtf16(c.text), operand);
        // ASSERT, so a wrongly accepted or refused text stops before the parts of an unset operand
        // are compared.
        ASSERT_EQ(classified, c.kind != 0);
        if (!classified)
            continue;
        EXPECT_EQ(static_cast<int>(operand.Kind), c.kind);
        EXPECT_EQ(operand.MainPart, QString::fromUtf16(c.main));
        EXPECT_EQ(operand.IndexPart, QString::fromUtf16(c.index));
        EXPECT_EQ(operand.GroupSize, c.groupSize);
    }
}

TEST_F(AddrTypeTableTest, PrefixesBeginningWithConstantLettersAreStillAddresses) {
    // IsValidAddr accepts these F, H and K prefixes, even though ClassifyOperand refuses them as
    // operands.
    EXPECT_TRUE(Table().IsValidAddr(u"FX0"));
    EXPECT_TRUE(Table().IsValidAddr(u"hsc1"));
    EXPECT_TRUE(Table().IsValidAddr(u"KM1"));
}

TEST_F(AddrTypeTableTest, AComboOffersTheUserVisibleAreas) {
    QComboBox combo;
    FillAddrTypeCombo(combo, Table());
    QStringList names;
    for (int i = 0; i < combo.count(); ++i)
        names << combo.itemText(i);
    // Only these eight types are listed, so the bit type 20 and the Ω type 25 are left out of the
    // combo.
    EXPECT_EQ(names, QStringList({"输入", "辅助", "状态", "特殊", "数据", "字", "变址V", "变址Z"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    // Each item carries a pointer to its CAddrType. Item 4 is the D type, whose ID is also 4.
    EXPECT_EQ(combo.itemData(4).value<const CAddrType*>(), Table().FindAddrTypeByID(4));
}

TEST_F(ModelCatalogFixture, EmptyAndNonAsciiPrefixesKeepTheTableOrder) {
    ASSERT_TRUE(Load("prefixes", ""));
    struct Case {
        const char16_t* text;
        int32_t id;
    };
    // "Ω15" matches type 4 while "Ω25" matches nothing. "42" and "" fall to the empty prefix, type
    // 2. "M50" and "é5" are refused.
    const Case cases[] = {{u"Ω5", 1}, {u"Ω", 1},  {u"Ω15", 4},  {u"Ω25", -1}, {u"42", 2},
                          {u"", 2},   {u"m5", 3}, {u"M50", -1}, {u"é5", -1}};
    for (const Case& c : cases) {
        QString text = QString::fromUtf16(c.text);
        const CAddrType* type = m_catalogs.AddrTypeTable.FindAddrType(text);
        EXPECT_EQ(type ? type->ID : -1, c.id) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST_F(ModelCatalogFixture, AReloadEmptiesTheAddressTypesFirst) {
    ASSERT_TRUE(Load("operands", ""));
    ASSERT_TRUE(Load("alpha"));
    QString text = QStringLiteral("SM1");
    // SM existed only in "operands", so after loading "alpha" it is no longer found. X17 is still
    // valid because alpha has its own octal X type.
    EXPECT_EQ(m_catalogs.AddrTypeTable.FindAddrType(text), nullptr);
    EXPECT_TRUE(m_catalogs.AddrTypeTable.IsValidAddr(u"X17"));
}

} // namespace
