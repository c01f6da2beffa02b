#include "tests/e2e/LadderSteps.h"

#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLogicProg.h"
#include "ladder/CNetwork.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "ladder/dialogs/CLadderNodeDlg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "shell/CMainFrame.h"
#include "tests/e2e/RoadApp.h"
#include "tests/ladder/BranchTreeText.h"
#include "tests/support/EventLoop.h"
#include "tests/support/UserInput.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

namespace LadderSteps {

namespace {

CLadderDiagram* DiagramOf(CLogicProgView& view, int number) {
    CLogicProg* unit = view.GetUnit();
    CNetwork* network =
        unit && number >= 1 && number <= unit->GetNetworkCount() ? unit->GetNetworkAt(number - 1) : nullptr;
    return network ? &network->GetDiagram() : nullptr;
}

// The slot of an empty rung: its only junction.
CLadderNode* EmptyRungSlot(CLadderDiagram& diagram) {
    for (CLadderNode* node : diagram.GetNodes())
        if (node->GetNodeTypeId() == NodeTypeId::Junction)
            return node;
    return nullptr;
}

// One instruction typed where the keyboard types, then Enter: the first letter opens the entry popup on the view,
// the rest goes into the popup's line.
void TypeInstruction(CLogicProgView& view, const QString& instruction) {
    ASSERT_TRUE(UserInput::Key(instruction.at(0).toLatin1())) << instruction.toStdString();
    CLadderNodeDlg* popup = view.EntryPopup();
    ASSERT_NE(popup, nullptr) << "no entry popup for " << instruction.toStdString();
    const QPointer<QWidget> widget = popup->Widget();
    ASSERT_TRUE(UserInput::Type(instruction.mid(1) + u'\n'));
    // A placed element closes the popup; one that makes no element keeps it open with its tip.
    EXPECT_TRUE(ProcessEventsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return widget.isNull();
    })) << instruction.toStdString()
        << " was not placed: " << popup->Tip().GetText().toStdString();
}

// The point of the viewport where `where` finds something drawn; out of sight, it is scrolled to the middle of the
// window first, as the user drags the scroll bars.
QPoint InSight(CLogicProgView& view, const std::function<QPoint()>& where) {
    const QPoint shown = where();
    if (view.viewport()->rect().contains(shown))
        return shown;
    const QPoint off = shown - view.viewport()->rect().center();
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->value() + off.x());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + off.y());
    return where();
}

} // namespace

CLogicProgView* FrontView(RoadApp& app) {
    return qobject_cast<CLogicProgView*>(app.ActiveDocument());
}

void TypeRung(CLogicProgView& view, int number, const QStringList& instructions) {
    CLadderDiagram* diagram = DiagramOf(view, number);
    ASSERT_NE(diagram, nullptr) << "no network " << number;
    CLadderNode* slot = EmptyRungSlot(*diagram);
    ASSERT_NE(slot, nullptr) << "network " << number << " is not empty";
    const QPoint at = InSight(view, [&] { return ViewportRect(view, *slot).center(); });
    ASSERT_TRUE(view.viewport()->rect().contains(at)) << "network " << number << " is out of sight";
    UserInput::Click(UserInput::ScreenPoint(*view.viewport(), at));
    for (const QString& instruction : instructions) {
        TypeInstruction(view, instruction);
        if (testing::Test::HasFailure())
            return;
    }
}

QStringList Rungs(CLogicProg& unit) {
    QStringList rungs;
    // An edit leaves the branch tree to the next layout.
    for (int i = 0; i < unit.GetNetworkCount(); ++i) {
        CLadderDiagram& diagram = unit.GetNetworkAt(i)->GetDiagram();
        diagram.RebuildBranchTree();
        rungs << BranchTreeText(diagram.GetRoot());
    }
    unit.SetNeedsLayout(true);
    return rungs;
}

CLadderNode* Element(CLogicProgView& view, int number, const QString& operand) {
    CLadderDiagram* diagram = DiagramOf(view, number);
    if (!diagram)
        return nullptr;
    for (CLadderNode* node : diagram->GetNodes())
        if (!node->GetOperands().IsEmpty() && node->GetOperands().GetHead()->GetText() == operand)
            return node;
    return nullptr;
}

QRect ViewportRect(CLogicProgView& view, CLadderNode& element) {
    view.PaintNow();
    CRect rect;
    element.GetAbsoluteDisplayRect(rect);
    const QPoint topLeft = view.ToViewport(rect.TopLeft());
    return QRect(topLeft, QSize(rect.Width(), rect.Height()));
}

QPoint TextPoint(CLogicProgView& view, CVisualEntity& text) {
    view.PaintNow();
    CRect rect;
    text.GetAbsoluteDisplayRect(rect);
    return view.ToViewport(CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

CInPlaceCombo* EditOperand(CLogicProgView& view, CLadderNode& element) {
    if (element.GetOperands().IsEmpty())
        return nullptr;
    CVisualEntity& operand = *element.GetOperands().GetHead();
    UserInput::Click(UserInput::ScreenPoint(*view.viewport(), InSight(view, [&] { return TextPoint(view, operand); })));
    for (CInPlaceCombo* editor : view.viewport()->findChildren<CInPlaceCombo*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

} // namespace LadderSteps
