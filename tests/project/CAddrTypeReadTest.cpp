/*
 * Loads the "alpha" fixture and checks the fields read from its address-type records: prefix and
 * name, flags, number system and maximum, Modbus bases and areas, and the value templates. The
 * trailing comments name the text in the record that each odd value comes from.
 */
#include "ModelCatalogFixture.h"

namespace {

using AddrTypeReadTest = ModelCatalogFixture;

TEST_F(AddrTypeReadTest, ReadsTheAddressTypeRecords) {
    ASSERT_TRUE(Load("alpha"));
    const CAddrTypeTable& table = m_catalogs.AddrTypeTable;

    // Records are looked up by their ID field: X is 0, M 1, D 2, R 3 and V 9.
    const CAddrType* x = table.FindAddrTypeByID(0);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Prefix, QStringLiteral("X"));
    EXPECT_EQ(x->Name, QStringLiteral("输入"));
    EXPECT_TRUE(x->CanGroup);
    EXPECT_FALSE(x->IndirectAddr);
    EXPECT_FALSE(x->IsTwoPart);
    EXPECT_EQ(x->ElementWidth, 1);
    EXPECT_EQ(x->MasterNumSys, 8);
    EXPECT_EQ(x->MasterMaxValue, 127);
    EXPECT_EQ(x->BitModbusBase, 0x11); // hexadecimal after "0x", stored one above
    EXPECT_EQ(x->BitModbusArea, 1);
    EXPECT_EQ(x->WordModbusBase, 0);
    EXPECT_EQ(x->WordModbusArea, 255);
    EXPECT_EQ(x->BitVal, QStringLiteral("B($byte$,$bit$)"));

    const CAddrType* m = table.FindAddrTypeByID(1);
    EXPECT_FALSE(m->CanGroup);         // "True"
    EXPECT_EQ(m->BitModbusBase, 101);  // decimal
    EXPECT_EQ(m->BitModbusArea, 0);    // "0x"
    EXPECT_EQ(m->WordModbusArea, 255); // "4" without X
    EXPECT_EQ(m->ByteAddr, QStringLiteral("(0x200+$addr$)"));

    // D is a 16-bit word type that can take an index register.
    const CAddrType* d = table.FindAddrTypeByID(2);
    EXPECT_TRUE(d->IndirectAccess);
    EXPECT_EQ(d->WordModbusBase, 0x21);
    EXPECT_EQ(d->WordModbusArea, 4);
    EXPECT_EQ(d->ElementWidth, 16);

    // R is a two-part type, with a 16-bit master part and a slave part whose maximum is 15.
    const CAddrType* r = table.FindAddrTypeByID(3);
    EXPECT_TRUE(r->IsTwoPart);
    EXPECT_EQ(r->ElementWidth, 1); // from SlaveAddr
    EXPECT_EQ(r->MasterAddrWidth, 16);
    EXPECT_EQ(r->SlaveMaxValue, 15);
    EXPECT_EQ(r->WordModbusArea, 3);

    const CAddrType* v = table.FindAddrTypeByID(9);
    EXPECT_TRUE(v->IndirectAddr);
    EXPECT_EQ(v->ElementWidth, 0); // 12 bits is no element width
}

} // namespace
