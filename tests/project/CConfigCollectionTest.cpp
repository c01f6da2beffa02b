/*
 * Tests that loading a model folder through the fixture's Load fills m_catalogs, the collection
 * that holds the numeric, address, ladder node, instruction and interrupt program type tables and
 * the hardware config. Most tests first load "alpha", then check table counts, first-match
 * lookups, and the defaults taken for missing or misspelt values. Parameter types resolve their
 * ids against the collection being loaded. Later loads of "beta", "gamma" or "delta" replace, keep
 * or clear what alpha left. Objects taken with Share() stay readable after the tables are rebuilt.
 */
#include "ModelCatalogFixture.h"

#include <QStringList>

namespace {

using ConfigCollectionTest = ModelCatalogFixture;

// Collects each address type's Prefix in table order, so a whole resolved list can be compared
// against one QStringList.
QStringList Prefixes(const std::vector<std::shared_ptr<const CAddrType>>& types) {
    QStringList prefixes;
    for (const auto& type : types)
        prefixes << type->Prefix;
    return prefixes;
}

// The alpha fixture holds 3 numeric, 5 address, 4 node, 4 instruction and 2 interrupt program
// types, in file order.
TEST_F(ConfigCollectionTest, LoadsEveryTableInCatalogOrder) {
    ASSERT_TRUE(Load("alpha"));
    EXPECT_EQ(m_catalogs.NumTypeTable.GetCount(), 3);
    EXPECT_EQ(m_catalogs.AddrTypeTable.GetCount(), 5);
    EXPECT_EQ(m_catalogs.LadderNodeTypeTable.GetCount(), 4);
    EXPECT_EQ(m_catalogs.InstTypeTable.GetCount(), 4);
    EXPECT_EQ(m_catalogs.IntProgTypeTable.GetCount(), 2);

    // GetAt reads by position: entry 0 is K16, a signed 16-bit range from -32768 to 32767.
    // FindNumType below searches by id instead.
    const CNumType* num = m_catalogs.NumTypeTable.GetAt(0);
    EXPECT_EQ(num->Name, QStringLiteral("K16"));
    EXPECT_EQ(num->MinValue, -32768);
    EXPECT_EQ(num->MaxValue, 32767);
    EXPECT_EQ(m_catalogs.NumTypeTable.FindNumType(2)->Name, QStringLiteral("KTIME")); // first match
}

// LD (id 1) carries its description, category and defaults. StatePara is 0, WireType is 1 and
// StatePositive is true.
TEST_F(ConfigCollectionTest, ReadsNodeTypesWithTheirDefaults) {
    ASSERT_TRUE(Load("alpha"));
    const CLadderNodeTypeTable& nodes = m_catalogs.LadderNodeTypeTable;
    const CLadderNodeType* ld = nodes.FindLadderNodeType(1);
    ASSERT_NE(ld, nullptr);
    EXPECT_EQ(ld->Discription, QStringLiteral("常开触点"));
    EXPECT_EQ(ld->Category, QStringLiteral("BasicNode"));
    EXPECT_EQ(ld->StatePara, 0);
    EXPECT_EQ(ld->WireType, 1);
    EXPECT_TRUE(ld->StatePositive);

    // For MOV (id 30), StatePara is -1 and StatePositive is false. The 32-bit range starts at 200.
    const CLadderNodeType* mov = nodes.FindLadderNodeType(30);
    EXPECT_EQ(mov->StatePara, -1);
    EXPECT_FALSE(mov->StatePositive);
    EXPECT_EQ(mov->WireType, 2);
    EXPECT_EQ(mov->DWordRangeBegin, 200);
    EXPECT_FALSE(nodes.FindLadderNodeType(31)->StatePositive); // "yes"
    EXPECT_EQ(nodes.FindLadderNodeType(31)->WireType, 0);      // "coil"
    EXPECT_EQ(nodes.FindLadderNodeType(47)->WireType, 3);
    // Alpha has no node type 2, although the built-in mapping knows that id, so the lookup yields
    // nullptr.
    EXPECT_EQ(nodes.FindLadderNodeType(2), nullptr);
}

TEST_F(ConfigCollectionTest, ParameterTypesResolveIdsInTheCollectionBeingLoaded) {
    ASSERT_TRUE(Load("alpha"));
    const CLadderNodeType* ld = m_catalogs.LadderNodeTypeTable.FindLadderNodeType(1);
    // LD's single operand accepts X, M and D addresses and M groups. It has no numeric types.
    const CParaType* bit = ld->GetParam(0);
    EXPECT_EQ(Prefixes(bit->AddrTypes), QStringList({"X", "M", "D"}));
    EXPECT_EQ(Prefixes(bit->GroupAddrTypes), QStringList({"M"}));
    EXPECT_TRUE(bit->NumTypes.empty());
    EXPECT_EQ(bit->DataWidth, 1);
    EXPECT_EQ(bit->DataType, 2);
    EXPECT_EQ(bit->Direction, 1);
    EXPECT_FALSE(bit->IndirectAccess);
    // GetParam answers nullptr on both sides of the range: index 1 is past LD's only operand, and
    // -1 is negative.
    EXPECT_EQ(ld->GetParam(1), nullptr);
    EXPECT_EQ(ld->GetParam(-1), nullptr);

    const CLadderNodeType* mov = m_catalogs.LadderNodeTypeTable.FindLadderNodeType(30);
    ASSERT_EQ(mov->Params.size(), 3u);
    EXPECT_EQ(Prefixes(mov->GetParam(0)->AddrTypes), QStringList({"D", "V"})); // 77 is not in the model
    ASSERT_EQ(mov->GetParam(0)->NumTypes.size(), 1u);
    // The numeric type is the table's own entry rather than a copy, so the pointers compare equal.
    EXPECT_EQ(mov->GetParam(0)->NumTypes[0].get(), m_catalogs.NumTypeTable.FindNumType(1));
    EXPECT_TRUE(mov->GetParam(0)->IndirectAccess);
    EXPECT_EQ(mov->GetParam(1)->DataWidth, 32);
    EXPECT_EQ(mov->GetParam(1)->DataType, 3);

    // When every attribute is unreadable, the defaults are no addresses, no numbers, width 16,
    // data type 1, direction 0 and no indirect access.
    const CParaType* odd = mov->GetParam(2); // every value spelt wrongly
    EXPECT_TRUE(odd->AddrTypes.empty());
    EXPECT_TRUE(odd->NumTypes.empty());
    EXPECT_EQ(odd->DataWidth, 16);
    EXPECT_EQ(odd->DataType, 1);
    EXPECT_FALSE(odd->IndirectAccess);
    EXPECT_EQ(odd->Direction, 0);

    // MOV has three operands, but only one input and one output are counted. The third operand,
    // with direction 0, falls into neither count.
    int inputs = 0;
    int outputs = 0;
    mov->CountParams(inputs, outputs);
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(outputs, 1);
}

// FindInstType returns the first entry with the id. A boolean written in capitals reads as false.
TEST_F(ConfigCollectionTest, InstructionAndInterruptLookupsTakeTheFirstMatch) {
    ASSERT_TRUE(Load("alpha"));
    CInstTypeTable& insts = m_catalogs.InstTypeTable;
    const CInstType* mov = insts.FindInstType(60);
    ASSERT_NE(mov, nullptr);
    EXPECT_EQ(mov->Function, QStringLiteral("INST_MOV"));
    EXPECT_TRUE(mov->Pulse);
    EXPECT_EQ(mov->DWordRangeBegin, 200);
    EXPECT_EQ(mov->Params.size(), 2u);
    EXPECT_FALSE(insts.FindInstType(45)->Pulse); // "TRUE"

    // Each RemoveInstType(60) drops one entry: the first removal exposes "MOV again", and the
    // second leaves no 60. The third still returns true although nothing matches. The count drops
    // from 4 to 2 and stays there.
    EXPECT_TRUE(insts.RemoveInstType(60));
    EXPECT_EQ(insts.FindInstType(60)->Name, QStringLiteral("MOV again"));
    EXPECT_TRUE(insts.RemoveInstType(60));
    EXPECT_EQ(insts.FindInstType(60), nullptr);
    EXPECT_TRUE(insts.RemoveInstType(60));
    EXPECT_EQ(insts.GetCount(), 2);

    // Interrupt programs are found by name, and the match is case-sensitive, so "t10" finds
    // nothing.
    const CIntProgType* timer = m_catalogs.IntProgTypeTable.FindIntProgType(QStringLiteral("T10"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->ID, 7);
    EXPECT_TRUE(timer->Timing);
    EXPECT_FALSE(m_catalogs.IntProgTypeTable.FindIntProgType(QStringLiteral("I001"))->Timing);
    EXPECT_EQ(m_catalogs.IntProgTypeTable.FindIntProgType(QStringLiteral("t10")), nullptr);
}

// GetInstType maps the node id through the built-in table: 1 maps to 1, 30 to 60 and 31 to 45.
// Node 47 maps to 47, which alpha does not define, so it yields nullptr.
TEST_F(ConfigCollectionTest, NodeTypesFindTheirInstructionType) {
    ASSERT_TRUE(Load("alpha"));
    const CInstTypeTable& insts = m_catalogs.InstTypeTable;
    EXPECT_EQ(m_catalogs.LadderNodeTypeTable.FindLadderNodeType(1)->GetInstType(insts), insts.FindInstType(1));
    EXPECT_EQ(m_catalogs.LadderNodeTypeTable.FindLadderNodeType(30)->GetInstType(insts), insts.FindInstType(60));
    EXPECT_EQ(m_catalogs.LadderNodeTypeTable.FindLadderNodeType(31)->GetInstType(insts), insts.FindInstType(45));
    EXPECT_EQ(m_catalogs.LadderNodeTypeTable.FindLadderNodeType(47)->GetInstType(insts), nullptr);
}

// Listed node ids map to their instruction ids. Ids with no row of their own, such as 0 and 2001,
// map to themselves, as does 47.
TEST(InstTypeIdOfNodeTypeTest, MapsBuiltInNodeTypes) {
    const std::vector<std::pair<int32_t, int32_t>> rows{
        {1, 1},   {2, 2},   {3, 7},   {5, 9},   {6, 14},  {13, 21}, {14, 27}, {29, 42},    {30, 60}, {31, 45},
        {32, 63}, {33, 54}, {34, 72}, {35, 57}, {36, 75}, {37, 48}, {38, 66}, {39, 51},    {40, 69}, {41, 78},
        {42, 81}, {43, 90}, {44, 93}, {45, 84}, {46, 87}, {47, 47}, {0, 0},   {2001, 2001}};
    for (const auto& [node, inst] : rows)
        EXPECT_EQ(InstTypeIdOfNodeType(node), inst) << "node type " << node;
}

// A groupSize of g means K(g+1). Width 8 allows only K1, width 16 allows K1 to K4 and width 32
// allows K1 to K8. Widths 1 and 12 allow no group, and a negative size is never allowed.
TEST(ParaTypeTest, GroupSizesFollowTheDataWidth) {
    struct Row {
        int32_t width;
        int largestAllowed; // -1: no group at all
    };
    for (const Row row : {Row{1, -1}, Row{8, 0}, Row{16, 3}, Row{32, 7}, Row{12, -1}}) {
        CParaType param;
        param.DataWidth = row.width;
        for (int groupSize = -1; groupSize <= 8; ++groupSize) {
            const bool allowed = groupSize >= 0 && groupSize <= row.largestAllowed;
            EXPECT_EQ(param.IsGroupSizeAllowed(groupSize), allowed) << "width " << row.width << " K" << groupSize + 1;
        }
    }
}

// Beta defines only numeric types, so that table becomes its single KBETA while the other four
// keep alpha's counts.
TEST_F(ConfigCollectionTest, MissingElementsKeepTheirTables) {
    ASSERT_TRUE(Load("alpha"));
    ASSERT_TRUE(Load("beta"));
    EXPECT_EQ(m_catalogs.NumTypeTable.GetCount(), 1);
    EXPECT_EQ(m_catalogs.NumTypeTable.GetAt(0)->Name, QStringLiteral("KBETA"));
    EXPECT_EQ(m_catalogs.AddrTypeTable.GetCount(), 5);
    EXPECT_EQ(m_catalogs.LadderNodeTypeTable.GetCount(), 4);
    EXPECT_EQ(m_catalogs.InstTypeTable.GetCount(), 4);
    EXPECT_EQ(m_catalogs.IntProgTypeTable.GetCount(), 2);
}

// Gamma has no system config and "nowhere" does not exist, so both loads fail. Alpha's tables and
// hardware survive.
TEST_F(ConfigCollectionTest, AModelWithoutSystemConfigChangesNothing) {
    ASSERT_TRUE(Load("alpha"));
    EXPECT_FALSE(Load("gamma"));
    EXPECT_FALSE(Load("nowhere"));
    EXPECT_EQ(m_catalogs.AddrTypeTable.GetCount(), 5);
    EXPECT_EQ(m_catalogs.HardwareConfig.INPUT, 16);
    EXPECT_EQ(m_catalogs.HardwareConfig.SerialPorts.GetCount(), 3);
}

TEST_F(ConfigCollectionTest, EveryModelLoadStartsFromEmptyHardware) {
    struct Case {
        const char* folder;
        const char* hardware;
    };
    // A missing hardware file, a model without one, and a file without any of the parts.
    for (const Case c : {Case{"beta", "hardware.xml"}, Case{"alpha", ""}, Case{"delta", "hardware.xml"}}) {
        // Alpha is reloaded on every pass so that each case starts from filled hardware. This
        // proves the reset rather than a leftover of the previous case.
        ASSERT_TRUE(Load("alpha"));
        ASSERT_EQ(m_catalogs.HardwareConfig.SerialPorts.GetCount(), 3);
        ASSERT_FALSE(m_catalogs.HardwareConfig.QuorraModules.IsEmpty());
        ASSERT_TRUE(Load(c.folder, c.hardware));
        const CHardwareConfig& hardware = m_catalogs.HardwareConfig;
        EXPECT_EQ(hardware.INPUT, 0) << c.folder;
        EXPECT_EQ(hardware.OUTPUT, 0);
        EXPECT_EQ(hardware.ETH, 0);
        EXPECT_TRUE(hardware.LinkScript.isEmpty());
        EXPECT_EQ(hardware.SerialPorts.GetCount(), 0) << c.folder;
        EXPECT_TRUE(hardware.BDModules.IsEmpty());
        EXPECT_TRUE(hardware.QuorraModules.IsEmpty());
    }
}

// Share hands out shared ownership, so an object taken before a reload outlives the table entry it
// came from.
TEST_F(ConfigCollectionTest, SharesOfAnEarlierLoadStayValid) {
    ASSERT_TRUE(Load("alpha"));
    const std::shared_ptr<const CLadderNodeType> before = m_catalogs.LadderNodeTypeTable.FindLadderNodeType(1)->Share();
    // An operand box shares its parameter type, which shares its address types.
    const std::shared_ptr<const CParaType> param = before->ShareParam(0);
    const std::shared_ptr<const CSerialPortConfig> port = m_catalogs.HardwareConfig.SerialPorts.GetAt(0)->Share();
    const std::shared_ptr<const CQuorraModule> module = m_catalogs.HardwareConfig.QuorraModules.Find(1520)->Share();
    ASSERT_TRUE(Load("alpha"));
    ASSERT_TRUE(Load("delta"));
    // After the reloads the table holds a new LD object, yet the earlier share still reads LD, X,
    // baud 115200 and qe1520.bin.
    EXPECT_NE(m_catalogs.LadderNodeTypeTable.FindLadderNodeType(1), before.get());
    EXPECT_EQ(before->Name, QStringLiteral("LD"));
    EXPECT_EQ(param->AddrTypes[0]->Prefix, QStringLiteral("X"));
    EXPECT_EQ(port->Baud, 115200);
    EXPECT_EQ(module->SysFile, QStringLiteral("qe1520.bin"));
}

} // namespace
