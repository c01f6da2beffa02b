/*
 * Random rungs from fixed seeds go through 300 random steps each. A step is an insert, a parallel
 * insert, a link drag, a delete, a cut, a copy, a paste, an undo or a redo, and each command is
 * sent only when the model reports it enabled. After every step the test checks several things.
 * Any message shown must be a known refusal. An edit must add exactly one undo step and clear
 * redo, or leave both the count and the bytes unchanged. Undo and redo must give back the recorded
 * streams, and the graph must pass the pre-store check and come back through DiagramStream with
 * the same tree. AcceptingPrompts answers the message boxes and fails the test if any dialog
 * opens.
 */
#include "BranchTreeText.h"
#include "LadderEditFixture.h"
#include "ladder/CLadderDiagramModel.h"
#include "ladder/DiagramStream.h"
#include "ladder/EditCommand.h"
#include "ladder/LadderEditStringIds.h"
#include "ladder/LadderGraphCheck.h"
#include "ladder/NodeTypeIds.h"
#include "platform/PromptPort.h"

#include <QStringList>
#include <functional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Answers every message box with OK and keeps its text; editing opens no dialog or file dialog.
class AcceptingPrompts final : public PromptResponder {
public:
    int MessageBox(const MessageBoxRequest& request) override {
        // The text is kept so the test can check it against the refusals, and IDOK is returned.
        texts.push_back(request.text);
        return IDOK;
    }
    int RunModal(QDialog&) override {
        ADD_FAILURE() << "unexpected dialog";
        return 0;
    }
    QString ChooseFile(const FileDialogRequest&) override {
        ADD_FAILURE() << "unexpected file dialog";
        return QString();
    }
    QStringList texts;
};

// Random editing of random rungs as the view drives it: every command only when the view would enable it.
class LadderEditProperty : public LadderEditFixture {
protected:
    // A value in 0..below-1 from the member generator; below must be positive.
    int Pick(int below) { return int(random() % quint32(below)); }

    QString Element(bool output) {
        static const char* const contacts[] = {"LD", "LDI"};
        static const char* const outputs[] = {"OUT", "SET"};
        const char* name = output ? outputs[Pick(2)] : contacts[Pick(2)];
        // operandNumber only grows across the whole test, so every operand text is unique, for
        // example "LD(X1)" and then "OUT(Y2)". Find and ElementOf rely on this when they look
        // elements up by operand.
        return u"%1(%2%3)"_s.arg(QLatin1String(name), output ? u"Y"_s : u"X"_s).arg(++operandNumber);
    }

    // Contacts with nested parallels, ended by an output or a parallel of outputs when it reaches the rail.
    QString Series(int depth, bool toRail) {
        QStringList items;
        // Each series has 1 to 3 items; while depth remains, each item has a one-in-three chance
        // of being a nested parallel.
        for (int count = 1 + Pick(3); count > 0; --count)
            items << (depth > 0 && Pick(3) == 0 ? Parallel(depth - 1) : Element(false));
        // A parallel alone on a path has no form in the graph.
        if (!toRail && items.size() == 1 && items.front().startsWith(u'['))
            items << Element(false);
        // At the rail there is a two-in-three chance of an output; a quarter of those are a
        // parallel of two outputs.
        if (toRail && Pick(3) != 0)
            items << (Pick(4) == 0 ? u"[%1|%2]"_s.arg(Element(true), Element(true)) : Element(true));
        return items.join(u' ');
    }

    QString Parallel(int depth) {
        QStringList paths;
        bool wire = false;
        // Each parallel has 2 or 3 paths. Until one empty wire "-" has been placed, each path has
        // a one-in-five chance of being one, so there is at most one per parallel.
        for (int count = 2 + Pick(2); count > 0; --count) {
            if (!wire && Pick(5) == 0) {
                paths << u"-"_s;
                wire = true;
            } else {
                paths << Series(depth, false);
            }
        }
        return u"["_s + paths.join(u'|') + u"]"_s;
    }

    // One rung in eight is empty; the rest are depth-2 series that reach the rail.
    QString RandomRung() { return Pick(8) == 0 ? QString() : Series(2, true); }

    std::vector<CLadderNode*> NodesWhere(const std::function<bool(const CLadderNode&)>& keep) {
        std::vector<CLadderNode*> nodes;
        for (CLadderNode* node : Diagram().GetNodes()) {
            if (keep(*node))
                nodes.push_back(node);
        }
        return nodes;
    }

    static bool IsElement(const CLadderNode& node) {
        return NodeTypeId::IsInstruction(node.GetNodeTypeId()) || node.GetNodeTypeId() == NodeTypeId::EmptyWire;
    }

    // Activates a random node that passes, as a click on it does; false when there is none.
    bool ActivateRandom(const std::function<bool(const CLadderNode&)>& keep) {
        const std::vector<CLadderNode*> nodes = NodesWhere(keep);
        // Earlier selections are cleared first, so only the chosen node ends up selected.
        if (nodes.empty())
            return false;
        CLadderNode* node = nodes[Pick(int(nodes.size()))];
        Diagram().Deselect();
        Diagram().SetActiveChild(node);
        node->Select();
        return true;
    }

    // One to three random elements multi-selected, or one active element.
    bool SelectRandomElements() {
        if (Pick(2) == 0)
            return ActivateRandom(IsElement);
        std::vector<CLadderNode*> elements = NodesWhere(IsElement);
        if (elements.empty())
            return false;
        // The member mt19937 drives the shuffle, so the subset depends only on the seed; resize
        // keeps 1 to 3 of the shuffled elements.
        std::shuffle(elements.begin(), elements.end(), random);
        elements.resize(std::min<size_t>(elements.size(), 1 + Pick(3)));
        Diagram().Deselect();
        // The list is replaced directly, and no node's select state is changed.
        Diagram().GetMultiSelection() = elements;
        return true;
    }

    bool Enabled(int code) { return Model().IsCommandEnabled(&Diagram(), code); }

    void CommandIfEnabled(int code) {
        if (Enabled(code))
            Command(code);
    }

    // A link dragged from a random junction to one of its branch's ends or to the right rail, above or below
    // the pressed junction's middle. Only the two nodes can be hit, as in a laid-out diagram.
    void DragRandomLink() {
        if (!ActivateRandom([](const CLadderNode& node) { return node.IsJunction(); }))
            return;
        auto* from = dynamic_cast<CLadderNode*>(Diagram().GetActiveChild());
        // The tree is rebuilt before the targets are collected; the right rail is then added as
        // one more possible end.
        Diagram().RebuildBranchTree();
        Diagram().CollectParallelTargets(from);
        std::vector<CLadderNode*> targets = Diagram().GetLinkCandidates();
        targets.push_back(&Diagram().GetRightRail());
        CLadderNode* to = targets[Pick(int(targets.size()))];
        // Every display rect is cleared so that only the two nodes can be hit. The start junction
        // is put at (0,0,20,40) and the target at (100,0,120,40); when the target is the start
        // junction itself, the release comes back at x 10.
        for (CLadderNode* node : Diagram().GetNodes())
            node->SetDisplayRect(CRect());
        Diagram().GetLeftRail().SetDisplayRect(CRect());
        Diagram().GetRightRail().SetDisplayRect(CRect());
        Diagram().SetDisplayRect(CRect(0, 0, 800, 400));
        from->SetDisplayRect(CRect(0, 0, 20, 40));
        if (to != from)
            to->SetDisplayRect(CRect(100, 0, 120, 40));
        // The press comes at y 20, the middle of the start junction, and the release at 18 or 22,
        // just above or just below it.
        const int releaseY = Pick(2) == 0 ? 18 : 22;
        Model().OnLButtonDown(&Diagram(), nullptr, 1, 10, 20);
        Model().OnMouseMove(&Diagram(), nullptr, 1, 110, 20);
        Model().OnLButtonUp(&Diagram(), nullptr, 0, to == from ? 10 : 110, releaseY);
    }

    enum class Kind { Edit, Undo, Redo };

    Kind RandomStep() {
        // The node type ids that random inserts place, one chosen per insert.
        static const int placed[] = {1, 2, 3, 11, 201};
        // Eleven outcomes: 0-1 insert, 2 parallel insert, 3 link drag, 4 delete, 5 cut, 6 copy,
        // 7-8 paste, 9 undo, and the default 10 redo.
        const int op = Pick(11);
        switch (op) {
        case 0:
        case 1:
            if (ActivateRandom([](const CLadderNode& node) {
                    return IsElement(node) || node.IsJunction();
                }) && Enabled(EditCommand::InsertNode))
                InsertNode(placed[Pick(5)]);
            break;
        case 2:
            if (ActivateRandom(IsElement)) {
                const int code = Pick(2) == 0 ? EditCommand::InsertParallelContact : EditCommand::InsertParallelOutput;
                CommandIfEnabled(code);
            }
            break;
        case 3:
            DragRandomLink();
            break;
        case 4:
            if (SelectRandomElements())
                CommandIfEnabled(EditCommand::Delete);
            break;
        case 5:
            if (SelectRandomElements())
                CommandIfEnabled(EditCommand::Cut);
            break;
        case 6:
            if (SelectRandomElements())
                CommandIfEnabled(EditCommand::Copy);
            break;
        case 7:
        case 8:
            if (ActivateRandom([](const CLadderNode& node) { return IsElement(node) || node.IsJunction(); }))
                CommandIfEnabled(EditCommand::Paste);
            break;
        case 9:
            // Undo and redo are called even when there is nothing to undo or redo; the step still
            // reports its kind.
            unit->Undo();
            return Kind::Undo;
        default:
            unit->Redo();
            return Kind::Redo;
        }
        return Kind::Edit;
    }

    // The graph passes the reader's check, stores and reads back to the same tree.
    void ExpectSoundGraph(const std::string& label) {
        // CheckLadderGraphBeforeStore throws when the graph would not be accepted by the reader.
        EXPECT_NO_THROW(CheckLadderGraphBeforeStore(Diagram())) << label;
        const QString tree = Tree();
        // A new diagram reads the stored stream, so the tree comparison goes through both the
        // writer and the reader.
        CLadderDiagram read;
        EXPECT_NO_THROW(DiagramStream::Load(read, DiagramStream::Store(Diagram()))) << label;
        EXPECT_EQ(BranchTreeText(read.GetRoot()).toStdString(), tree.toStdString()) << label;
    }

    std::mt19937 random;
    int operandNumber = 0;
};

TEST_F(LadderEditProperty, RandomEditsKeepASoundGraphAndUndoRedoGiveTheStreamsBack) {
    AcceptingPrompts accepting;
    const PromptPort::ScopedResponder installed(&accepting);
    // The texts a step may show: the refusals of the editing rules.
    QStringList refusals;
    // Any message a step shows must be one of these refusal texts.
    for (int id : {LadderEditText::NothingAfterOutput, LadderEditText::OutputNotHere,
                   LadderEditText::PastedOutputNotHere, LadderEditText::ProgramError})
        refusals << PromptPort::LoadString(id);

    for (const quint32 seed : {1u, 7u, 42u, 2024u}) {
        // Reseeding repeats the same rungs and steps for a seed, so a failing label can be
        // reproduced.
        random.seed(seed);
        Load(RandomRung());
        // The streams before each recorded step, and after each undone one.
        std::vector<QByteArray> undone;
        std::vector<QByteArray> redone;
        for (int step = 0; step < 300; ++step) {
            const std::string label = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            // Every 60 steps there is an even chance of a fresh rung. Its unit comes with a new
            // undo history, so both stacks are cleared.
            if (step % 60 == 0 && Pick(2) == 0) {
                Load(RandomRung());
                undone.clear();
                redone.clear();
            }
            const QByteArray before = Bytes();
            const qsizetype undoCount = UndoCount();
            accepting.texts.clear();
            const Kind kind = RandomStep();
            for (const QString& text : accepting.texts)
                EXPECT_TRUE(refusals.contains(text)) << label << ": " << text.toStdString();
            // An undo must restore the top of undone and moves the pre-step stream onto redone; a
            // redo does the reverse. For example, an edit from A to B pushes A; an undo must give
            // back A and pushes B; a redo must then give back B.
            std::vector<QByteArray>& from = kind == Kind::Redo ? redone : undone;
            std::vector<QByteArray>& to = kind == Kind::Redo ? undone : redone;
            if (kind != Kind::Edit && !from.empty()) {
                EXPECT_EQ(Bytes(), from.back()) << label << (kind == Kind::Undo ? " undo" : " redo");
                from.pop_back();
                to.push_back(before);
            } else if (kind == Kind::Edit && UndoCount() == undoCount + 1) {
                EXPECT_EQ(unit->GetCommandManager().GetRedoCount(), 0) << label;
                undone.push_back(before);
                redone.clear();
            } else {
                // Anything else, such as a refused or disabled edit or an undo or redo with
                // nothing recorded, must leave the undo count and the bytes unchanged.
                EXPECT_EQ(UndoCount(), undoCount) << label;
                EXPECT_EQ(Bytes(), before) << label << ": changed without an undo step";
            }
            ExpectSoundGraph(label);
            // Testing stops at the first failure, so later steps do not stack up failures that
            // follow from it.
            if (HasFailure())
                return;
        }
    }
}

} // namespace
