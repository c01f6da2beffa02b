/*
 * Tests the ladder editor's commands on rungs that the fixture loads from their text form. Each
 * test picks an active node or a multi-selection by name and runs a command through the fixture or
 * the model. It then compares the branch-tree text, the active node, the undo stack and the stored
 * bytes. Undo is judged by bytes: the stream captured before an edit must equal the stream after
 * Undo. A refusal must show exactly one prompt with the expected string, keep the bytes and record
 * nothing. A derived fixture lays the diagram out on a fixed canvas so that mouse points and drops
 * land on real nodes.
 */
#include "LadderEditFixture.h"
#include "RenderCanvas.h"
#include "BranchTreeText.h"
#include "RungBuilder.h"
#include "UnitEdits.h"
#include "ladder/CLogicProgCollection.h"
#include "ladder/LadderGraphCheck.h"
#include "ladder/NodeTypeIds.h"
#include "platform/PromptPort.h"
#include "ladder/CDragDropDataObject.h"
#include "ladder/DiagramStream.h"
#include "ladder/CLadderDiagramModel.h"
#include "ladder/LadderClipboard.h"
#include "ladder/LadderEditStringIds.h"
#include "ladder/LadderModelDrag.h"
#include "ladder/LadderViewPort.h"

#include <QMimeData>

using namespace Qt::StringLiterals;

namespace {

// Node type ids passed to InsertNode; the cases expect 1 to add an LD contact and 3 an OUT coil,
// each with an unset operand.
constexpr int kContact = 1;
constexpr int kCoil = 3;

class LadderEdit : public LadderEditFixture {};

TEST_F(LadderEdit, EditsGiveTheirTreeAndUndoGivesTheStreamBack) {
    const struct {
        const char* rung;
        int code; // 1040 inserts `type`
        int type;
        const char* target;
        const char* tree;
        const char* active;
    } cases[] = {
        {"", 1040, kContact, "J:last", "LD(???\?)", "????"},
        {"LD(X0)", 1040, kCoil, "J:last", "LD(X0) OUT(???\?)", "????"},
        {"LD(X0) LD(X1)", 1040, kCoil, "J:X1", "LD(X0) [LD(X1)|OUT(???\?)]", "????"},
        {"LD(X0) [LD(X1)|-]", 1040, kContact, "W", "LD(X0) [LD(X1)|LD(???\?)]", "????"},
        {"LD(X0) OUT(Y0)", 1040, kContact, "X0", "LD(???\?) LD(X0) OUT(Y0)", "????"},
        {"LD(X0) OUT(Y0)", 1041, 0, "X0", "[LD(X0)|LD(???\?)] OUT(Y0)", "????"},
        {"LD(X0) OUT(Y0)", 1042, 0, "Y0", "LD(X0) [OUT(Y0)|OUT(???\?)]", "????"},
        {"LD(X0)", 1035, 0, "X0", "", "J"},
        {"[LD(X0)|LD(X1)] OUT(Y0)", 1035, 0, "X1", "LD(X0) OUT(Y0)", "X0"},
        {"[LD(X0)|LD(X1)|LD(X2)] OUT(Y0)", 1035, 0, "X1", "[LD(X0)|LD(X2)] OUT(Y0)", "X2"},
        {"[LD(X0)|LD(X1)|LD(X2)] OUT(Y0)", 1035, 0, "X2", "[LD(X0)|LD(X1)] OUT(Y0)", "X1"},
        {"[LD(X0) [LD(X1)|LD(X2)]|LD(X3)] OUT(Y0)", 1035, 0, "X0", "[LD(X1)|LD(X2)|LD(X3)] OUT(Y0)", "X1"},
        {"LD(X0) LD(X1) OUT(Y0)", 1035, 0, "X1", "LD(X0) OUT(Y0)", "Y0"},
        {"LD(X0) [LD(X1)|-]", 1035, 0, "X1", "LD(X0)", "X0"},
        {"LD(X0) OUT(Y0)", 1036, 0, "X0", "OUT(Y0)", "Y0"},
    };
    // A rung as the editor built it keeps its branch tree; one read from bytes derives it when the edit asks.
    for (const bool read : {false, true}) {
        // Every case starts from a fresh Load, so no edit or undo entry carries over from the case
        // before.
        for (const auto& c : cases) {
            // The label names rung, command and form, so a failure among the 30 runs says which
            // one it was.
            const QString label = QString::fromLatin1(c.rung) + u" / "_s + QString::number(c.code) +
                                  (read ? u" / read"_s : u" / built"_s);
            Load(QString::fromLatin1(c.rung));
            // Store then Load replaces the diagram with the one read back from its own bytes.
            if (read)
                DiagramStream::Load(Diagram(), DiagramStream::Store(Diagram()));
            // Captured after the optional reload, so Undo is compared against the same form the
            // edit started from.
            const QByteArray before = Bytes();
            // Commands act on the active child, so it is set before the edit runs.
            Activate(QString::fromLatin1(c.target));
            // Only 1040 takes a node type, so it goes through InsertNode; every other code goes
            // through Command alone.
            if (c.code == 1040)
                EXPECT_TRUE(InsertNode(c.type)) << label.toStdString();
            else
                EXPECT_TRUE(Command(c.code)) << label.toStdString();
            EXPECT_EQ(Tree(), QString::fromLatin1(c.tree)) << label.toStdString();
            // After a removal the cases expect a neighbour to become active: removing X1 from
            // [LD(X0)|LD(X1)|LD(X2)] activates X2, while removing X2 activates X1.
            EXPECT_EQ(Active(), QString::fromLatin1(c.active)) << label.toStdString();
            // Each edit must leave a graph that the store-time check accepts, not merely the right
            // tree text.
            EXPECT_NO_THROW(CheckLadderGraphBeforeStore(Diagram())) << label.toStdString();
            // Each edit records exactly one step, so a single Undo must reverse all of it.
            EXPECT_EQ(UndoCount(), 1) << label.toStdString();
            EXPECT_TRUE(unit->Undo()) << label.toStdString();
            // Byte equality shows that Undo restores order and links as well as the set of nodes.
            EXPECT_EQ(Bytes(), before) << label.toStdString();
        }
    }
    // None of the 15 cases, built or read, may raise a prompt.
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

TEST_F(LadderEdit, TheParallelStepsKeepTheirCrossedNames) {
    Load(u"LD(X0) OUT(Y0)"_s);
    Activate(u"X0"_s);
    Command(EditCommand::InsertParallelContact);
    Activate(u"Y0"_s);
    Command(EditCommand::InsertParallelOutput);
    QStringList names;
    unit->GetCommandManager().GetUndoNames(names);
    // Two commands give two undo entries, and the test pins the exact name string of each in the
    // order GetUndoNames reports them.
    EXPECT_EQ(names, QStringList({u"插入并联节点"_s, u"插入输出节点"_s}));
}

TEST_F(LadderEdit, RefusalsShowTheirTextKeepTheStreamAndRecordNothing) {
    // The clipboard of 521 holds a coil, that of 522 an empty diagram.
    const auto coilList = [this] {
        Load(u"LD(X5) OUT(Y5)"_s);
        Diagram().GetMultiSelection() = {Find(u"Y5"_s)};
        Command(EditCommand::Copy);
    };
    const auto emptyList = [] {
        // A diagram holding just an empty rung, stored and offered in the node-list format.
        CLadderDiagram empty;
        empty.InitEmptyRung();
        LadderClipboard::Offer(LadderClipboard::kNodeListFormat, DiagramStream::Store(empty));
    };
    const struct {
        const char* rung;
        std::function<void()> clipboard;
        const char* target;
        int code;
        int type;
        int text;
    } cases[] = {
        {"LD(X0) OUT(Y0)", nullptr, "J:last", 1040, kContact, 517},
        {"[LD(X0) LD(X1)|LD(X2)] OUT(Y0)", nullptr, "J:X1", 1040, kCoil, 518},
        {"[LD(X0) LD(X1)|LD(X2)] OUT(Y0)", coilList, "J:X1", 1038, 0, 521},
        {"LD(X0)", emptyList, "X0", 1038, 0, 522},
    };
    for (const auto& c : cases) {
        // The clipboard is filled before Load, because coilList loads a rung of its own.
        if (c.clipboard)
            c.clipboard();
        // The prompt port answers the expected message box with IDOK, so the refusal runs to its
        // end without a user.
        prompts.AnswerMessageBox(IDOK);
        Load(QString::fromLatin1(c.rung));
        Activate(QString::fromLatin1(c.target));
        const QByteArray before = Bytes();
        // Counting the prompts first lets the check demand exactly one new prompt per case.
        const qsizetype shown = prompts.Shown().size();
        if (c.code == 1040)
            InsertNode(c.type);
        else
            Command(c.code);
        // ASSERT stops the case before back() would read a prompt that this case did not show.
        ASSERT_EQ(prompts.Shown().size(), shown + 1) << c.text;
        // The expected text comes from the string table by the same id the editor uses.
        EXPECT_EQ(prompts.Shown().back().text, PromptPort::LoadString(c.text));
        EXPECT_EQ(Bytes(), before) << c.text;
        EXPECT_EQ(UndoCount(), 0) << c.text;
    }
}

TEST_F(LadderEdit, TwoOfThreeCopiedGoInSeriesInFrontOfAJunctionOfAnotherRung) {
    Load(u"LD(X0) LDI(X1) OUT(Y0)"_s);
    Diagram().GetMultiSelection() = {Find(u"X0"_s), Find(u"X1"_s)};
    // Copy must change nothing in the source rung, neither its bytes nor its selection.
    const QByteArray source = Bytes();
    EXPECT_TRUE(Command(EditCommand::Copy));
    EXPECT_EQ(Bytes(), source);
    EXPECT_EQ(Diagram().GetMultiSelection().size(), 2u);

    // The clipboard outlives the Load of another rung, so the paste reads what the first rung
    // copied.
    Load(u"LD(M0) OUT(Y1)"_s);
    const QByteArray before = Bytes();
    Activate(u"J:Y1"_s);
    EXPECT_TRUE(Command(EditCommand::Paste));
    // Both copied elements arrive in series, in their source order, in front of the junction
    // before Y1.
    EXPECT_EQ(Tree(), u"LD(M0) LD(X0) LDI(X1) OUT(Y1)"_s);
    // The first pasted element becomes the active one.
    EXPECT_EQ(Active(), u"X0"_s);
    QStringList names;
    unit->GetCommandManager().GetUndoNames(names);
    EXPECT_EQ(names, QStringList{u"粘贴多节点"_s});
    // Undoing the single paste step must restore the second rung's bytes.
    unit->Undo();
    EXPECT_EQ(Bytes(), before);
}

TEST_F(LadderEdit, ACopiedNodePastesInFrontOfTheTarget) {
    Load(u"LD(X0) OUT(Y0)"_s);
    Activate(u"X0"_s);
    Command(EditCommand::Copy);
    Activate(u"Y0"_s);
    // The copy lands in front of the active Y0, not after it, which gives two X0 contacts in
    // series.
    EXPECT_TRUE(Command(EditCommand::Paste));
    EXPECT_EQ(Tree(), u"LD(X0) LD(X0) OUT(Y0)"_s);
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(LadderEdit, ForeignNodeDataPastesNothing) {
    // A junction, a node of a type the model lacks and a contact with a second operand.
    CLadderNode junction(NodeTypeId::Junction);
    // The junction and the contact are initialised; the unknown type 77 is not.
    junction.Init();
    CLadderNode unknown(77);
    unknown.AddOperandBox(1);
    CLadderNode contact(kContact);
    contact.Init();
    contact.AddOperandBox(1);
    // Each node is stored alone in the single-node format, and each is offered before the Load.
    for (CLadderNode* node : {&junction, &unknown, &contact}) {
        LadderClipboard::Offer(LadderClipboard::kNodeFormat, DiagramStream::StoreNode(*node));
        Load(u"LD(X0)"_s);
        Activate(u"X0"_s);
        const QByteArray before = Bytes();
        // PasteNode must reject every one of the three and leave both the bytes and the undo list
        // as they were.
        EXPECT_FALSE(Diagram().PasteNode()) << node->GetNodeTypeId();
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(UndoCount(), 0);
    }
}

TEST_F(LadderEdit, TwoSelectedElementsGoAsOneStep) {
    Load(u"LD(X0) LD(X1) LD(X2) OUT(Y0)"_s);
    const QByteArray before = Bytes();
    // The two selected contacts are not adjacent; X1 between them must survive.
    Diagram().GetMultiSelection() = {Find(u"X0"_s), Find(u"X2"_s)};
    Command(EditCommand::Delete);
    EXPECT_EQ(Tree(), u"LD(X1) OUT(Y0)"_s);
    QStringList names;
    unit->GetCommandManager().GetUndoNames(names);
    // Both deletions share one undo step, under the multi-node name.
    EXPECT_EQ(names, QStringList{u"删除多个节点"_s});
    unit->Undo();
    EXPECT_EQ(Bytes(), before);
}

TEST_F(LadderEdit, AnEmptyWirePartnerInTheSelectionIsSkipped) {
    Load(u"LD(X0) [LD(X1)|-] OUT(Y0)"_s);
    // The empty wire W is the partner of X1 in the parallel; with X1 removed, the whole branch
    // goes.
    Diagram().GetMultiSelection() = {Find(u"X1"_s), Find(u"W"_s)};
    Command(EditCommand::Cut);
    EXPECT_EQ(Tree(), u"LD(X0) OUT(Y0)"_s);
    EXPECT_NO_THROW(CheckLadderGraphBeforeStore(Diagram()));
    // Cut leaves no selection that points to removed nodes.
    EXPECT_TRUE(Diagram().GetMultiSelection().empty());
}

TEST_F(LadderEdit, EnableRules) {
    Load(u"LD(X0) LD(X1) OUT(Y0)"_s);
    const struct {
        const char* active;
        bool enabled[8]; // 1035, 1036, 1037, 1038, 1040, 1041, 1042, 1054
    } cases[] = {
        {"X1", {true, true, true, false, true, true, false, true}},
        {"Y0", {true, true, true, false, true, true, true, true}},
        {"J:X1", {false, false, false, false, true, false, false, true}},
        {"", {false, false, false, false, false, false, false, false}},
    };
    // Same order as the columns of enabled.
    const int codes[] = {1035, 1036, 1037, 1038, 1040, 1041, 1042, 1054};
    // With only text/plain on the clipboard, 1038 stays false in every row.
    LadderClipboard::Offer(u"text/plain"_s, "x");
    for (const auto& c : cases) {
        // An empty name clears the active child, and every code is then disabled.
        Diagram().SetActiveChild(*c.active ? Find(QString::fromLatin1(c.active)) : nullptr);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Model().IsCommandEnabled(&Diagram(), codes[i]), c.enabled[i]) << c.active << " " << codes[i];
    }
    // With the right rail active, InsertNode is refused.
    Diagram().SetActiveChild(&Diagram().GetRightRail());
    EXPECT_FALSE(Model().IsCommandEnabled(&Diagram(), EditCommand::InsertNode));
    // Delete is still enabled by a non-empty multi-selection, even while the right rail is active.
    Diagram().GetMultiSelection() = {Find(u"X0"_s)};
    EXPECT_TRUE(Model().IsCommandEnabled(&Diagram(), EditCommand::Delete));
    // With no diagram given, nothing is enabled.
    EXPECT_FALSE(Model().IsCommandEnabled(nullptr, EditCommand::Delete));
}

// The diagram laid out with fixed metrics, so the mouse and drops find its nodes.
class LaidOutEdit : public LadderEdit {
protected:
    void LayOut() {
        RenderCanvas canvas(800, 400);
        // An 800 by 400 canvas gives every run the same metrics and so the same node rectangles.
        Model().Layout(&Diagram(), &canvas.Dc());
        // The network's layout gives the diagram its height; here the diagram stands alone.
        Diagram().SetDisplayRect(CRect(0, 0, 800, 400));
    }
    CPoint Middle(const CLadderNode* node) {
        const CRect& rect = node->GetDisplayRect();
        // Integer midpoint of the display rectangle: CRect(0, 0, 20, 40) gives (10, 20).
        return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
};

TEST_F(LaidOutEdit, DroppedInstructionIdsInsertOnlyKnownTypes) {
    const struct {
        QByteArray payload;
        bool answer;
        const char* tree;
    } cases[] = {
        {QByteArray("\x01\x00\x00\x00", 4), true, "LD(???\?) LD(X0)"},
        {QByteArray("\x63\x00\x00\x00", 4), false, "LD(X0)"},
        {QByteArray("\x01\x00\x00", 3), false, "LD(X0)"},
        {QByteArray("garbage!"), false, "LD(X0)"},
    };
    // Only the first payload is accepted, inserting an unset LD in front of X0; each refused drop
    // leaves the tree and the undo list untouched.
    for (const auto& c : cases) {
        Load(u"LD(X0)"_s);
        LayOut();
        QMimeData data;
        data.setData(QString::fromLatin1(LadderModelDrag::kFormat), c.payload);
        // The drop point is the middle of the junction to the left of X0.
        const CPoint at = Middle(Find(u"J:X0"_s));
        CDragDropDataObject drop(&data, 0, at.x, at.y);
        EXPECT_EQ(Model().OnCommand(&Diagram(), nullptr, EditCommand::Drop, &drop), c.answer);
        EXPECT_EQ(Tree(), QString::fromLatin1(c.tree));
        QStringList names;
        unit->GetCommandManager().GetUndoNames(names);
        // An accepted drop records exactly one entry, named by the InsertNode string.
        EXPECT_EQ(names, c.answer ? QStringList{PromptPort::LoadString(LadderEditText::InsertNode)} : QStringList());
    }
}

class RecordingPort : public LadderViewPort {
public:
    // Installs itself on construction and removes itself on destruction, so it must outlive every
    // model call made in its scope.
    RecordingPort() { Install(this); }
    ~RecordingPort() override { Install(nullptr); }
    void SetCursor(QWidget*, int id) override { cursors.push_back(id); }
    void PaintNow(QWidget*) override { ++paints; }
    std::vector<int> cursors;
    int paints = 0;
};

TEST_F(LaidOutEdit, ALinkDraggedBetweenJunctionsAddsAPathAboveOrBelow) {
    RecordingPort port;
    const struct {
        const char* press;
        const char* release;
        int dy; // release point relative to the pressed junction's middle
        const char* tree;
    } cases[] = {
        {"J:X1", "J:Y0", -1, "[-|LD(X1)] OUT(Y0)"},
        {"J:X1", "J:Y0", +1, "[LD(X1)|-] OUT(Y0)"},
        {"J:X1", "J:X1", 0, "LD(X1) OUT(Y0)"},
        // Dragged leftwards, the link spans the same elements.
        {"J:Y0", "J:X1", -1, "[-|LD(X1)] OUT(Y0)"},
        {"J:Y0", "J:X1", +1, "[LD(X1)|-] OUT(Y0)"},
    };
    for (const auto& c : cases) {
        Load(u"LD(X1) OUT(Y0)"_s);
        // Only the two junctions can be hit.
        for (CLadderNode* node : Diagram().GetNodes())
            node->SetDisplayRect(CRect());
        Diagram().SetDisplayRect(CRect(0, 0, 800, 400));
        CLadderNode* from = Find(QString::fromLatin1(c.press));
        CLadderNode* to = Find(QString::fromLatin1(c.release));
        to->SetDisplayRect(CRect(100, 0, 120, 40));
        // Set after the release rectangle, so when press and release name the same junction, both
        // points are the middle (10, 20).
        from->SetDisplayRect(CRect(0, 0, 20, 40));
        const CPoint press = Middle(from);
        const CPoint release = Middle(to);
        Model().OnLButtonDown(&Diagram(), nullptr, 1, press.x, press.y);
        Model().OnMouseMove(&Diagram(), nullptr, 1, release.x, release.y);
        // The release y is 2 above or below the pressed middle: a y of 18 puts the empty path
        // above, as [-|LD(X1)], and 22 puts it below.
        Model().OnLButtonUp(&Diagram(), nullptr, 0, release.x, press.y + c.dy * 2);
        EXPECT_EQ(Tree(), QString::fromLatin1(c.tree)) << c.press << " " << c.release << " " << c.dy;
        EXPECT_NO_THROW(CheckLadderGraphBeforeStore(Diagram()));
        // Releasing on the pressed junction edits nothing and records no step.
        EXPECT_EQ(UndoCount(), from == to ? 0 : 1);
    }
    ASSERT_FALSE(port.cursors.empty());
    // The first cursor set during the drag is the link cursor.
    EXPECT_EQ(port.cursors.front(), CLadderDiagramModel::kLinkCursorId);
}

TEST_F(LadderEdit, RemovedUserInstructionsLeaveEveryUnitWithoutUndoOrRedo) {
    project.AddUserInst(2001, u"FOO"_s, 1);
    CLogicProgCollection units;
    for (const char* title : {"a", "b", "c"}) {
        CLogicProg* each = units.GetUnits().AddTail(MakeUnit({title}));
        // Each unit gets the instruction 2001 both in series and inside a parallel.
        each->InsertNetworkAt(1, MakeNetwork(u"n"_s, u"LD(X0) #2001(D0) [#2001(D1)|LD(X2)] OUT(Y0)"_s));
        // Two title edits and one Undo leave one undo step and one redo step, so the checks below
        // see both lists cleared.
        UnitEdits::EditTitle(*each, 0, u"t1"_s);
        UnitEdits::EditTitle(*each, 0, u"t2"_s);
        each->Undo();
    }
    // Removal covers every unit; the parallel [#2001(D1)|LD(X2)] collapses to LD(X2) in series.
    units.RemoveNodesOfType(2001);
    for (CLogicProg* each : units.GetUnits()) {
        CLadderDiagram& diagram = each->GetNetworkAt(1)->GetDiagram();
        EXPECT_EQ(BranchTreeText(diagram.GetRoot()), u"LD(X0) LD(X2) OUT(Y0)"_s);
        EXPECT_EQ(each->GetCommandManager().GetUndoCount(), 0);
        EXPECT_EQ(each->GetCommandManager().GetRedoCount(), 0);
    }
}

} // namespace
