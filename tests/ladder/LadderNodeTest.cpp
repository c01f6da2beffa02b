/*
 * Tests CLadderNode in several ways: the operand text boxes Init gives each node type, and which
 * connection-point keys a node keeps for its kind. They also check how a user-instruction node
 * streams: memory archives carry the instruction name and resolve it on load, while file archives
 * carry no name. Layout margins, points and the right-rail flag are checked to live beside the
 * layout rectangle, and LeadsToRightRail is checked to follow chains of junctions. Tests that look
 * up node types build a NodeTypeProject first; the stream tests use a fixture that registers
 * instruction 2001 and inits its node before each test.
 */
#include "DiagramStreamUtil.h"
#include "NodeTypeProject.h"
#include "ladder/CLadderNode.h"
#include "ladder/CMyException.h"
#include "ladder/NodeTypeIds.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"

#include <QTemporaryFile>
#include <array>
#include <gtest/gtest.h>

namespace {

// Collects each operand box's position code in list order, so one vector comparison checks both
// how many operands a node has and how they are placed.
std::vector<int> PositionCodes(const CLadderNode& node) {
    std::vector<int> codes;
    for (const CTextBox* box : node.GetOperands())
        codes.push_back(box->GetPositionCode());
    return codes;
}

// One parameter row: a node type id and the position codes its operands must have after Init, in
// order; an empty vector means Init gives no operand boxes.
struct InitCase {
    int nodeTypeId;
    std::vector<int> positions;
};

class LadderNodeInit : public testing::TestWithParam<InitCase> {};

// The project is created before the node so that Init can look the type up; the row for id 47
// shows that an unknown id gives no operands instead of failing.
TEST_P(LadderNodeInit, GivesTheOperandBoxesOfItsType) {
    NodeTypeProject project;
    CLadderNode node(GetParam().nodeTypeId);
    node.Init();
    EXPECT_EQ(PositionCodes(node), GetParam().positions);
}

// Rows with the same operand count but different codes, such as 27 with {1, 2} and 29 with {1, 1},
// make the codes count as well as the number of boxes.
INSTANTIATE_TEST_SUITE_P(Types, LadderNodeInit,
                         testing::Values(InitCase{1, {1}}, InitCase{25, {1}}, InitCase{6, {1, 0}}, InitCase{27, {1, 2}},
                                         InitCase{28, {1, 2}}, InitCase{29, {1, 1}}, InitCase{46, {1, 1}},
                                         InitCase{8, {}}, InitCase{15, {}}, InitCase{26, {}},
                                         InitCase{NodeTypeId::Junction, {}}, InitCase{NodeTypeId::RightRail, {}},
                                         InitCase{210, {2, 2, 0}}, // a box: inputs right, the output left
                                         InitCase{47, {}}));       // no node type of that id

// Checks the defaults of a fresh operand box and that a second Init does not add boxes. It also
// checks that connection-point keys depend on the kind: node 1 has keys 0 and 1 but not 2, and a
// link node has key 3 but not 0.
TEST(LadderNode, OperandBoxesAreNewOperandsOfTheNode) {
    CLadderNode node(1);
    node.Init();
    node.Init(); // a second Init keeps the operands it has
    ASSERT_EQ(node.GetOperands().GetCount(), 1);
    const CTextBox* box = node.GetOperands().GetHead();
    EXPECT_EQ(box->GetText(), QStringLiteral("????"));
    EXPECT_EQ(box->GetKind(), CTextBox::Operand);
    EXPECT_EQ(box->GetEditStyle(), 0x50000080u);
    EXPECT_EQ(box->GetTextColor(), 136u);
    EXPECT_EQ(box->GetParent(), &node);
    EXPECT_NE(node.GetConnectionPoint(0), nullptr);
    EXPECT_NE(node.GetConnectionPoint(1), nullptr);
    EXPECT_EQ(node.GetConnectionPoint(2), nullptr);

    CLadderNode link(NodeTypeId::LinkNode);
    link.Init();
    EXPECT_EQ(link.GetConnectionPoint(0), nullptr);
    EXPECT_NE(link.GetConnectionPoint(3), nullptr);
}

// Sets each key from 0 to 4 and reads it back. A key with no connection point ignores SetPoint,
// and GetPoint then gives a default CPoint. A node that was never Init-ed has no keys at all, so
// all five reads come back empty.
TEST(LadderNode, PointsAreKeptUnderTheKeysOfTheNodesKind) {
    const struct {
        int nodeTypeId;
        bool init;
        std::array<bool, 5> has; // keys 0 to 4
    } cases[] = {
        {1, true, {true, true, false, false, false}},
        {NodeTypeId::Junction, true, {true, true, false, false, false}},
        {NodeTypeId::LinkNode, true, {false, false, true, true, false}},
        {1, false, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        CLadderNode node(c.nodeTypeId);
        if (c.init)
            node.Init();
        for (quint16 key = 0; key < 5; ++key) {
            // Each key gets its own point, e.g. key 3 gets (13, 23), so a point stored under the
            // wrong key would show.
            const CPoint point(10 + key, 20 + key);
            node.SetPoint(key, point);
            EXPECT_EQ(node.GetConnectionPoint(key) != nullptr, c.has[key]) << c.nodeTypeId << " key " << key;
            EXPECT_EQ(node.GetPoint(key), c.has[key] ? point : CPoint()) << c.nodeTypeId << " key " << key;
        }
    }
}

// A user instruction node of id 2001 named "FILTER" with two operands, in memory archives that carry the
// project's document, as the clipboard's do.
class UserInstNodeStream : public testing::Test {
protected:
    // The instruction is registered before Init so the node gets its two operands; project is
    // declared before node, so it exists by the time node is constructed.
    UserInstNodeStream() {
        project.AddUserInst(2001, QStringLiteral("FILTER"), 2);
        node.Init();
    }

    // Stores through a memory archive whose document is the project manager, as clipboard archives
    // have; Close flushes the archive before the buffer is read.
    QByteArray StoreInMemory() {
        CMemFile file;
        CArchive ar(file, CArchive::store);
        ar.SetDocument(GetProjectManager());
        node.Serialize(ar);
        ar.Close();
        return file.data();
    }
    // The load also gets the project manager as document, since it must resolve the stored
    // instruction name against the current project.
    static void LoadFromMemory(CLadderNode& target, const QByteArray& bytes) {
        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        ar.SetDocument(GetProjectManager());
        target.Serialize(ar);
    }

    NodeTypeProject project;
    CLadderNode node{2001};
};

// The stored prefix must hold the node's type id followed by its name; the full hex dump is
// printed on failure.
TEST_F(UserInstNodeStream, MemoryArchivesCarryTheName) {
    const QByteArray bytes = StoreInMemory();
    EXPECT_TRUE(bytes.toHex().startsWith("d107"
                                         "fffeff06"
                                         "460049004c00540045005200"))
        << bytes.toHex().data();
}

// The file archive here is given no document, and its prefix then has no name field. Loading those
// bytes still gives id 2001 with two operands because the project still holds that instruction.
TEST_F(UserInstNodeStream, FilesDoNot) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    {
        CArchive ar(file, CArchive::store);
        node.Serialize(ar);
        ar.Close();
    }
    // Rewinds the same temporary file twice, once to check the prefix and once to load from its
    // start.
    file.seek(0);
    EXPECT_TRUE(file.readAll().toHex().startsWith("d107"
                                                  "00000000"
                                                  "0000"
                                                  "0000"
                                                  "0200"))
        << "no name field";
    file.seek(0);
    CArchive ar(file, CArchive::load);
    CLadderNode read;
    read.Serialize(ar);
    EXPECT_EQ(read.GetNodeTypeId(), 2001);
    EXPECT_EQ(read.GetOperands().GetCount(), 2);
}

// The stored name, not the stored id, decides the type: with 2001 removed and FILTER re-added as
// 2007, the pasted node takes 2007.
TEST_F(UserInstNodeStream, APastedNodeTakesTheIdOfTheInstructionOfTheSameName) {
    const QByteArray bytes = StoreInMemory();
    project.RemoveNodeType(2001);
    project.AddUserInst(2007, QStringLiteral("FILTER"), 2);
    CLadderNode pasted;
    LoadFromMemory(pasted, bytes);
    EXPECT_EQ(pasted.GetNodeTypeId(), 2007);
}

// Two refusals raised as CMyException, each naming FILTER in its message: first no instruction of
// that name exists, then one exists with three operands instead of the two that were stored.
TEST_F(UserInstNodeStream, AnUnknownOrMismatchedInstructionIsRefusedWithItsText) {
    const QByteArray bytes = StoreInMemory();
    project.RemoveNodeType(2001);
    CLadderNode pasted;
    try {
        LoadFromMemory(pasted, bytes);
        ADD_FAILURE() << "no refusal";
    } catch (const CMyException& refusal) {
        EXPECT_EQ(refusal.GetMessage(),
                  QStringLiteral("使用了不存在的用户自定义指令：FILTER，请先从原工程导出自定义指令库，"
                                 "再导入当前工程后重试！"));
    }
    project.AddUserInst(2001, QStringLiteral("FILTER"), 3);
    try {
        LoadFromMemory(pasted, bytes);
        ADD_FAILURE() << "no refusal";
    } catch (const CMyException& refusal) {
        EXPECT_EQ(refusal.GetMessage(), QStringLiteral("用户自定义指令：FILTER，与工程内同名自定义指令参数不符！"));
    }
}

// Margins, points and the layout's right-rail flag share the block layout makes with the rectangles, whichever
// is set first.
TEST(LadderNode, LayoutDataIsZeroUntilSetAndKeptBesideTheRectangles) {
    // Runs once with the rectangle set before the other layout data and once after, so neither
    // order may overwrite what the other set.
    for (const bool rectFirst : {true, false}) {
        CLadderNode node(1);
        node.Init();
        EXPECT_EQ(node.GetLeftMargin(), 0);
        EXPECT_EQ(node.GetRightMargin(), 0);
        EXPECT_EQ(node.GetPoint(1), CPoint());
        EXPECT_FALSE(node.LeadsToRightRailInLayout());
        const CRect rect(1, 2, 30, 40);
        if (rectFirst)
            node.SetLayoutRect(rect);
        node.SetLeftMargin(4);
        node.SetRightMargin(5);
        node.SetPoint(1, CPoint(6, 7));
        node.SetLeadsToRightRailInLayout(true);
        if (!rectFirst)
            node.SetLayoutRect(rect);
        EXPECT_EQ(node.GetLayoutRect(), rect) << rectFirst;
        EXPECT_EQ(node.GetLeftMargin(), 4) << rectFirst;
        EXPECT_EQ(node.GetRightMargin(), 5) << rectFirst;
        EXPECT_EQ(node.GetPoint(1), CPoint(6, 7)) << rectFirst;
        EXPECT_TRUE(node.LeadsToRightRailInLayout()) << rectFirst;
        // Zero and false are set back explicitly to show that the setters clear as well as set.
        node.SetLeftMargin(0);
        node.SetLeadsToRightRailInLayout(false);
        EXPECT_EQ(node.GetLeftMargin(), 0) << rectFirst;
        EXPECT_FALSE(node.LeadsToRightRailInLayout()) << rectFirst;
        // A second Init resets the points to their default but leaves the margins, so the right
        // margin is still 5.
        node.Init(); // made again: the points start over
        EXPECT_EQ(node.GetPoint(1), CPoint()) << rectFirst;
        EXPECT_EQ(node.GetRightMargin(), 5) << rectFirst;
    }
}

// LeadsToRightRail follows junctions only while each has exactly one right neighbour. first →
// second → rail gives true. A second neighbour, a non-rail neighbour or no neighbour at the end
// gives false.
TEST(LadderNode, LeadsToRightRailThroughSingleJunctions) {
    CLadderNode rail(NodeTypeId::RightRail);
    CLadderNode first(NodeTypeId::Junction);
    CLadderNode second(NodeTypeId::Junction);
    CLadderNode coil(3);
    // GetRightNeighbours returns a list that can be assigned, so the test wires nodes directly
    // without a diagram or a layout.
    first.GetRightNeighbours() = {&second};
    second.GetRightNeighbours() = {&rail};
    EXPECT_TRUE(first.LeadsToRightRail());
    second.GetRightNeighbours() = {&rail, &coil};
    EXPECT_FALSE(first.LeadsToRightRail());
    second.GetRightNeighbours() = {&coil};
    EXPECT_FALSE(first.LeadsToRightRail());
    second.GetRightNeighbours().clear();
    EXPECT_FALSE(first.LeadsToRightRail());
}

} // namespace
