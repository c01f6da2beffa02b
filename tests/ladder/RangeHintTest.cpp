/*
 * Checks BuildRangeHint against the catalog project's address types. For an operand of a node
 * type, the hint lists one range per line, and some lines carry a qualifier such as "C0-199:". The
 * hint is empty when the text box has no owning node or no parameter type.
 */
#include "ladder/RangeHint.h"
#include "CatalogLadderProject.h"
#include "ladder/CLadderNode.h"
#include "project/CConfigCollection.h"
#include "project/CLadderNodeType.h"

#include <gtest/gtest.h>

namespace {

TEST(RangeHintTest, ListsAddressRangesBitGroupsAndConstantsOfTheOperand) {
    CatalogLadderProject project;
    const CAddrTypeTable& addrTypes = GetProjectManager()->GetConfigCollection().AddrTypeTable;
    const struct {
        int nodeType;
        int operand;
        const char* hint;
    } cases[] = {
        {1, 0, "X0~377\nY0~377\nM0~2047\nS0~999\nT0~255\nC0~255\nSM0~999"},
        {29, 1,
         "T0~255\nC0~255\nD0~2999\nSD0~999\nV0~7\nZ0~7\nKnX0~377\nKnY0~377\nKnM0~2047\nKnS0~999\nKnSM0~999\n"
         "-32768~32767"},
        {28, 1, "D0~2999\nC0-199:0~32767\nC200-C255:-2147483648~2147483647"},
    };
    for (const auto& c : cases) {
        CLadderNode node(c.nodeType);
        node.Init();
        // Guards GetAt below, so a node type with fewer operands fails the case instead of reading
        // past the list.
        ASSERT_GT(node.GetOperands().GetCount(), c.operand);
        CTextBox& box = *node.GetOperands().GetAt(c.operand);
        // The hint depends on the parameter type, so the operand box is given the shared parameter
        // of the same index from the registered node type.
        box.SetParaType(project.NodeTypes().FindLadderNodeType(c.nodeType)->ShareParam(c.operand));
        EXPECT_EQ(BuildRangeHint(box, addrTypes).toStdString(), c.hint) << c.nodeType;
    }
}

TEST(RangeHintTest, EmptyWithoutANodeOrParameterType) {
    CatalogLadderProject project;
    const CAddrTypeTable& addrTypes = GetProjectManager()->GetConfigCollection().AddrTypeTable;
    // A box with a parameter type but outside any node.
    CTextBox title;
    title.SetParaType(project.NodeTypes().FindLadderNodeType(1)->ShareParam(0));
    EXPECT_TRUE(BuildRangeHint(title, addrTypes).isEmpty());
    CLadderNode node(1);
    node.Init();
    // An operand of a real node whose parameter type was never set.
    EXPECT_TRUE(BuildRangeHint(*node.GetOperands().GetAt(0), addrTypes).isEmpty());
}

} // namespace
