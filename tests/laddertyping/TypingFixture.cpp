/*
 * Builds and drives the typing fixture. SetUp loads the Pelmira resources from the built program's
 * folder and routes prompt strings to them. It then places a tree in the left 200 pixels of a
 * window and the ladder view in the remaining 900, waits for the window to become active, and
 * loads the default rung. Load swaps in a fresh network and clears history, so a test's cases can
 * each restart on one fixture. Clicks go through PressPoint, which repaints first so rectangles
 * are current, and then through UserInput to the viewport. TearDown destroys the view before the
 * window that is its Qt parent, then resets the string loader.
 */
#include "tests/laddertyping/TypingFixture.h"

#include "config/model/CSoftwareConfigCollection.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/DiagramStream.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "tests/ladder/BranchTreeText.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/support/UserInput.h"

#include <QTest>
#include "tests/support/TestPaths.h"

void TypingFixture::SetUp() {
    {
        // The block ends the folder override as soon as the resources are loaded.
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira"))) << resources.ErrorString().toStdString();
    }
    // The loader captures this fixture, so TearDown must reset it before the fixture goes away.
    PromptPort::SetStringLoader([this](int id) { return resources.LoadString(id); });
    project.Document().GetSoftwareConfig().EditorOption().displayFlags = 0;
    document = std::make_unique<CLogicProgDoc>();
    document->SetUnit(&unit);
    window = std::make_unique<QWidget>();
    tree = new QTreeWidget(window.get());
    tree->setGeometry(0, 0, 200, 600);
    new QTreeWidgetItem(tree, {QStringLiteral("MAIN")});
    view = std::make_unique<CLogicProgView>(resources, *document, window.get());
    view->setGeometry(200, 0, 900, 600);
    window->resize(1100, 600);
    window->show();
    // Keys reach a widget only in an active window, so the wait must succeed before the view takes
    // the focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    view->setFocus();
    Load(QStringLiteral("LD(X1) OUT(Y0)"));
}

void TypingFixture::Load(const QString& rung) {
    while (unit.GetNetworkCount() > 0)
        unit.TakeNetworkAt(0);
    CNetwork* network = unit.AddNetwork();
    network->GetTitle().SetText(QStringLiteral("N1"));
    RungBuilder::Fill(network->GetDiagram(), rung);
    // Cleared after filling, so the title and the built rung leave nothing to undo.
    unit.GetCommandManager().ClearUndo();
    unit.GetCommandManager().ClearRedo();
    unit.SetNeedsLayout(true);
    // Lays the network out now, so display rectangles are valid before the first click.
    view->PaintNow();
}

void TypingFixture::TearDown() {
    view.reset();
    window.reset();
    document.reset();
    PromptPort::ResetStringLoader();
}

CLadderDiagram& TypingFixture::Diagram() {
    return unit.GetNetworkAt(0)->GetDiagram();
}

QString TypingFixture::Rung() {
    Diagram().RebuildBranchTree();
    return BranchTreeText(Diagram().GetRoot());
}

QByteArray TypingFixture::Stream() {
    return DiagramStream::Store(Diagram());
}

QStringList TypingFixture::UndoNames() {
    QStringList names;
    unit.GetCommandManager().GetUndoNames(names);
    return names;
}

CLadderNode* TypingFixture::Element(const QString& operand) {
    return RungBuilder::ElementOf(Diagram(), operand);
}

CLadderNode* TypingFixture::JunctionBefore(const QString& operand) {
    CLadderNode* element = Element(operand);
    return element ? element->GetLeft() : nullptr;
}

CLadderNode* TypingFixture::JunctionAfter(const QString& operand) {
    CLadderNode* element = Element(operand);
    return element ? element->GetRight() : nullptr;
}

CLadderNode* TypingFixture::ActiveNode() {
    return dynamic_cast<CLadderNode*>(Diagram().GetActiveChild());
}

QPoint TypingFixture::ToViewport(const CPoint& point) const {
    return view->ToViewport(point);
}

QPoint TypingFixture::PressPoint(CVisualEntity& entity) {
    view->PaintNow();
    CRect rect;
    entity.GetAbsoluteDisplayRect(rect);
    auto* node = dynamic_cast<CLadderNode*>(&entity);
    // An element with operands takes the click 3 pixels above its bottom; anything else takes it
    // at the vertical middle. For example, with top 100 and bottom 140, y is 137 for an element
    // with operands and 120 otherwise.
    const int y = node && !node->GetOperands().IsEmpty() ? rect.bottom - 3 : (rect.top + rect.bottom) / 2;
    return ToViewport(CPoint((rect.left + rect.right) / 2, y));
}

void TypingFixture::Click(CVisualEntity& entity) {
    UserInput::Click(UserInput::ScreenPoint(*view->viewport(), PressPoint(entity)));
}

void TypingFixture::DoubleClick(CVisualEntity& entity) {
    UserInput::DoubleClick(UserInput::ScreenPoint(*view->viewport(), PressPoint(entity)));
}

CInPlaceCombo* TypingFixture::OpenCombo() const {
    // Hidden combos are skipped, so the first visible one found is returned.
    for (CInPlaceCombo* combo : view->viewport()->findChildren<CInPlaceCombo*>())
        if (combo->isVisible())
            return combo;
    return nullptr;
}

bool TypingFixture::Execute(unsigned id) {
    CCmdUI ui(id);
    view->OnCmdMsg(id, CmdMsg::Update, &ui);
    // The command is sent only when the update handler enables it. False means either disabled or
    // not handled.
    return ui.IsEnabled() && view->OnCmdMsg(id, CmdMsg::Command, nullptr);
}
