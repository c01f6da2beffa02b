// The element entry popup over a rung beside an operand combo showing its range tip, kept as
// build/screenshots/ladder-entry.png.
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNode.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/dialogs/CComboEdit.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "ladder/dialogs/CLadderNodeDlg.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurerFontMetrics.h"
#include "project/CLadderNodeType.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/ladder/dialogs/EntryProject.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include "tests/support/TestPaths.h"

namespace {

// The dialog-test base supplies the m_resources that the combo and the popup are opened with.
class EntryScreenshotTest : public PelmiraDialogTest {};

// Returns true on the first pixel lying inside both the area and the image whose colour equals the
// given one exactly.
bool HasColourNear(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST_F(EntryScreenshotTest, PopupAndOperandComboOverARung) {
    EntryProject project;
    auto diagram = RungBuilder::Build(QStringLiteral("LD(X0) LDI(X1) OUT(Y0)"));
    QImage rung(640, 240, QImage::Format_RGB32);
    rung.fill(Qt::white);
    const TextMeasurerFontMetrics measurer(&rung);
    {
        QPainter painter(&rung);
        CDC dc(&painter, measurer);
        // The diagram is laid out from a zero-size rect at (10,10) and drawn into the image. The
        // label then shows that image as the background under the widgets.
        diagram->SetLayoutRect(CRect(10, 10, 10, 10));
        diagram->GetModel()->Layout(diagram.get(), &dc);
        diagram->GetModel()->Draw(diagram.get(), &dc);
    }
    QLabel view;
    view.setPixmap(QPixmap::fromImage(rung));
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(rung.size());
    view.show();

    CLadderNode* contact = RungBuilder::ElementOf(*diagram, QStringLiteral("X1"));
    ASSERT_NE(contact, nullptr);
    CTextBox& operand = *contact->GetOperands().GetAt(0);
    // Sets the operand's type to the first parameter of node type 2 before the combo opens over
    // it.
    operand.SetParaType(project.Catalogs().LadderNodeTypeTable.FindLadderNodeType(2)->ShareParam(0));
    CRect box;
    ASSERT_TRUE(operand.GetAbsoluteDisplayRect(box));
    // The absolute display rect serves directly as view coordinates, because the label shows the
    // rung image at its origin.
    auto* combo = new CInPlaceCombo(m_resources, operand, &view, QRect(box.left, box.top, box.Width(), box.Height()));

    // The last junction node of the rung serves as the empty slot the popup opens on.
    CLadderNode* slot = nullptr;
    for (CLadderNode* node : diagram->GetNodes())
        if (node->GetNodeTypeId() == NodeTypeId::Junction)
            slot = node;
    ASSERT_NE(slot, nullptr);
    CLadderNodeDlg* popup =
        CLadderNodeDlg::Open(m_resources, *slot, &view, QPoint(20, 110), QString(), {});
    ASSERT_NE(popup, nullptr);
    popup->Edit()->clear();
    // QQQ names no instruction, so Enter leaves the popup open with an error in its tip.
    QTest::keyClicks(popup->Edit(), QStringLiteral("QQQ"));
    QTest::keyClick(popup->Edit(), Qt::Key_Return);
    auto& tip = const_cast<CXInfoTip&>(popup->Tip());
    // Firing the tip's show timer by hand makes the tip visible without waiting.
    tip.OnTimer(CXInfoTip::kShowTimer);
    ASSERT_TRUE(tip.isVisible());

    QImage shot = view.grab().toImage();
    {
        // The tip is a window of its own: drawn where it stands over the view.
        QPainter painter(&shot);
        painter.drawPixmap(view.mapFromGlobal(tip.pos()), tip.grab());
    }
    // The picture goes into a screenshots folder one level above the built program's folder.
    const QString folder = TestPaths::BuiltProgram(u"/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/ladder-entry.png")));

    const QRect edit(popup->Edit()->mapTo(&view, QPoint(0, 0)), popup->Edit()->size());
    const QRect button(popup->MenuButton()->mapTo(&view, QPoint(0, 0)), popup->MenuButton()->size());
    EXPECT_TRUE(popup->Edit()->isVisible());
    EXPECT_TRUE(popup->MenuButton()->isVisible());
    EXPECT_EQ(popup->MenuButton()->text(), QStringLiteral("指令"));
    // The edit and the menu button must change the pixels where they stand, which shows they were
    // drawn over the rung.
    EXPECT_NE(shot.copy(edit), rung.copy(edit)) << "edit";
    EXPECT_NE(shot.copy(button), rung.copy(button)) << "menu button";
    // The tip icon's yellow.
    const QRect tipArea(view.mapFromGlobal(tip.pos()), tip.size());
    EXPECT_TRUE(HasColourNear(shot, tipArea, QColor(255, 200, 0))) << "tip icon";
    EXPECT_EQ(tip.GetText(), QStringLiteral("指令名称错误！"));
    EXPECT_TRUE(combo->isVisible());
    // The combo is committed and the popup closed, so both editors finish inside the test.
    combo->Commit();
    popup->Close();
}

} // namespace
