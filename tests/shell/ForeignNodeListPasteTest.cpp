// A "LadderNodeList" that another program offers on the clipboard, whose rung has junctions in series, pasted with
// Ctrl+V on every element and junction of a network of the open project. A paste either changes nothing (message
// 961, no undo step) or leaves a network that is drawn inside its place (a paste at the rung's first junction
// leaves a run of junctions at its start), that the save command stores and whose pasted element, and then the
// network itself, the Delete key takes away.
#include "ladder/CLadderDiagram.h"
#include "ladder/DiagramStream.h"
#include "ladder/LadderClipboard.h"
#include "ladder/NetworkStream.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/PromptResponder.h"
#include "shell/ProjectCommands.h"
#include "tests/ladder/DiagramBounds.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/shell/ProjectTreeFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMimeData>

namespace {

constexpr int kEditNotStorable = 961;

// Answers OK to every message box and keeps its text; any other prompt fails the test.
class MessagesAnsweredOk final : public PromptResponder {
public:
    int MessageBox(const MessageBoxRequest& request) override {
        texts << request.text;
        return IDOK;
    }
    int RunModal(QDialog&) override {
        ADD_FAILURE() << "unexpected dialog";
        return IDCANCEL;
    }
    QString ChooseFile(const FileDialogRequest&) override {
        ADD_FAILURE() << "unexpected file dialog";
        return {};
    }

    QStringList texts;

private:
    PromptPort::ScopedResponder m_installed{this};
};

bool IsPasteTarget(const CLadderNode* node) {
    const int id = node->GetNodeTypeId();
    return NodeTypeId::IsInstruction(id) || id == NodeTypeId::Junction || id == NodeTypeId::EmptyWire;
}

class ForeignNodeListPasteTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    void SetUp() override {
        ProjectTreeFixtureOf::SetUp();
        NewProject();
        SaveAs(Work(QStringLiteral("plant.szp")));
        view = qobject_cast<CLogicProgView*>(frame->MDIGetActive()->widget());
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetUnit(), Main());
    }

    CLogicProg* Main() const { return Units().GetAt(0); }
    CLadderDiagram& Diagram() const { return Main()->GetNetworkAt(0)->GetDiagram(); }
    // The main program's networks replaced by these rungs, with an empty history.
    void SetRungs(const QStringList& rungs) {
        while (Main()->GetNetworkCount() > 0)
            Main()->TakeNetworkAt(0);
        for (const QString& rung : rungs)
            AddNetwork(*Main(), rung);
        Main()->GetCommandManager().ClearUndo();
        view->PaintNow();
    }
    void ClickOn(CVisualEntity& entity, int dx = -1, int dy = -1) {
        view->PaintNow();
        CRect rect;
        entity.GetAbsoluteDisplayRect(rect);
        const CPoint at(dx < 0 ? (rect.left + rect.right) / 2 : rect.left + dx,
                        dy < 0 ? (rect.top + rect.bottom) / 2 : rect.top + dy);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->ToViewport(at));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
        view->PaintNow();
    }
    qsizetype UndoCount() const { return Main()->GetCommandManager().GetUndoCount(); }

    CLogicProgView* view = nullptr;
};

TEST_F(ForeignNodeListPasteTest, JunctionsInSeriesAreRefusedWholeWhereTheyWouldNotStore) {
    const QString rung = QStringLiteral("LD(X0) [LD(X1) | LDI(X2)] OUT(Y0)");
    int unstorable = 0;
    int accepted = 0;
    for (const char* shape : {"J J LD(X7) J", "J LD(X7) J J", "J J LD(X7) J J"}) {
        SCOPED_TRACE(shape);
        const QByteArray offered = DiagramStream::Store(*RungBuilder::Chain(QString::fromLatin1(shape)));
        SetRungs({rung});
        qsizetype positions = 0;
        for (const CLadderNode* node : Diagram().GetNodes())
            positions += IsPasteTarget(node) ? 1 : 0;
        for (qsizetype position = 0; position < positions; ++position) {
            SCOPED_TRACE(position);
            SetRungs({rung, QStringLiteral("LD(X5) OUT(Y5)")});
            std::vector<CLadderNode*> targets;
            for (CLadderNode* node : Diagram().GetNodes())
                if (IsPasteTarget(node))
                    targets.push_back(node);
            ClickOn(*targets[size_t(position)]);
            ASSERT_EQ(Diagram().GetActiveChild(), targets[size_t(position)]);
            const QByteArray before = NetworkStream::WriteNetwork(*Main()->GetNetworkAt(0));
            auto* data = new QMimeData;
            data->setData(LadderClipboard::kNodeListFormat, offered);
            QGuiApplication::clipboard()->setMimeData(data);

            MessagesAnsweredOk messages;
            Key(Qt::Key_V, Qt::ControlModifier);
            // A refusal, by this check or by an editing rule (nothing after a coil), is one message.
            if (UndoCount() == 0) {
                EXPECT_EQ(messages.texts.size(), 1);
                unstorable += messages.texts == QStringList{Text(kEditNotStorable)} ? 1 : 0;
                EXPECT_EQ(NetworkStream::WriteNetwork(*Main()->GetNetworkAt(0)), before);
                continue;
            }
            ++accepted;
            ASSERT_EQ(UndoCount(), 1);
            CLadderNode* pasted = RungBuilder::ElementOf(Diagram(), QStringLiteral("X7"));
            ASSERT_NE(pasted, nullptr);
            EXPECT_EQ(NodesOutsideTheirDiagram(Diagram()), "");
            ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kSaveProject));
            EXPECT_FALSE(Document().IsModified());

            ClickOn(*pasted);
            ASSERT_EQ(Diagram().GetActiveChild(), pasted);
            Key(Qt::Key_Delete);
            EXPECT_EQ(UndoCount(), 2);
            EXPECT_EQ(RungBuilder::ElementOf(Diagram(), QStringLiteral("X7")), nullptr);
            ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kSaveProject));

            Key(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_NE(RungBuilder::ElementOf(Diagram(), QStringLiteral("X7")), nullptr);
            CNetwork* network = Main()->GetNetworkAt(0);
            ClickOn(*network, 10, 40);
            ASSERT_EQ(network->GetActiveChild(), &network->GetControl());
            Key(Qt::Key_Delete);
            EXPECT_EQ(Main()->GetNetworkCount(), 1);
            ASSERT_TRUE(frame->Router().Execute(ProjectCommands::kSaveProject));
            EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'\n').toStdString();
        }
    }
    EXPECT_GT(unstorable, 0);
    EXPECT_GT(accepted, 0);
}

} // namespace
