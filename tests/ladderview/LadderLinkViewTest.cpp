// Parallel links dragged with the mouse in the ladder window: where the new path goes, the right rail, the link
// cursor and what the window shows mid-drag.
#include "LadderViewFixture.h"

#include "ladder/CLadderDiagram.h"
#include "tests/ladder/BranchTreeText.h"
#include "tests/ladder/RungBuilder.h"

#include <QDir>
#include <QTest>
#include "tests/support/TestPaths.h"

namespace {

class LadderLinkViewTest : public LadderViewFixture {
protected:
    // The window over one network holding the rung.
    void ShowRung(const QString& rung) {
        // Starts from an empty unit and adds the single network, so that network is always index 0
        // for Diagram().
        Open(QStringLiteral("Pelmira"), 0);
        CNetwork* network = unit.AddNetwork();
        network->GetTitle().SetText(QStringLiteral("N1"));
        RungBuilder::Fill(network->GetDiagram(), rung);
        // Undo is cleared after filling so that undo counts read later count only what the drag
        // itself records.
        unit.GetCommandManager().ClearUndo();
        unit.SetNeedsLayout(true);
        // Layout and paint must run before any DocumentRect call, because node rectangles are only
        // meaningful once the rung is laid out.
        Paint();
    }

    CLadderDiagram& Diagram() { return unit.GetNetworkAt(0)->GetDiagram(); }

    // The junction left of the element with the operand; "last" the one before the right rail; "rail" the rail.
    CLadderNode* Node(const QString& name) {
        if (name == QStringLiteral("rail"))
            return &Diagram().GetRightRail();
        if (name == QStringLiteral("last"))
            return Diagram().GetRightRail().GetLeft();
        // Gives nullptr when no element carries the operand; the tests dereference the result, so
        // every name they pass must exist in the rung.
        CLadderNode* element = RungBuilder::ElementOf(Diagram(), name);
        return element ? element->GetLeft() : nullptr;
    }

    // The node's rectangle in document coordinates.
    static CRect DocumentRect(const CLadderNode& node) {
        CRect rect;
        node.GetAbsoluteDisplayRect(rect);
        return rect;
    }

    static CPoint Middle(const CRect& rect) {
        return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    QString Tree() {
        // The branch tree is rebuilt first so the text reflects the diagram as the last command
        // left it, not a stale tree.
        Diagram().RebuildBranchTree();
        return BranchTreeText(Diagram().GetRoot());
    }

    void Press(const CPoint& at) {
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, ToViewport(at));
    }
    // The event is built by hand so that its buttons state reports the left button held while the
    // event's own button is none, which is how the view sees a move during a drag.
    void MoveHeld(const CPoint& to) {
        const QPoint point = ToViewport(to);
        QMouseEvent move(QEvent::MouseMove, point, view->viewport()->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    void Release(const CPoint& at) {
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, ToViewport(at));
    }
};

TEST_F(LadderLinkViewTest, AReleaseAboveThePressedMiddlePutsThePathFirstBelowLastOnTheSameJunctionNothing) {
    const struct {
        const char* press;
        const char* release;
        int dy; // the release point against the pressed junction's middle
        const char* tree;
    } cases[] = {
        {"M0", "Y0", -2, "[-|LD(M0)] OUT(Y0)"},
        {"M0", "Y0", +2, "[LD(M0)|-] OUT(Y0)"},
        {"Y0", "M0", -2, "[-|LD(M0)] OUT(Y0)"},
        {"M0", "M0", -2, "LD(M0) OUT(Y0)"},
        {"M0", "M0", +2, "LD(M0) OUT(Y0)"},
    };
    for (const auto& c : cases) {
        // A readable label for failure messages, such as "M0 -> Y0 -2", because every case runs in
        // the same test.
        const std::string label = std::string(c.press) + " -> " + c.release + " " + std::to_string(c.dy);
        ShowRung(QStringLiteral("LD(M0) OUT(Y0)"));
        const CRect pressed = DocumentRect(*Node(QString::fromLatin1(c.press)));
        const CRect released = DocumentRect(*Node(QString::fromLatin1(c.release)));
        // The release lands 2 pixels above or below the pressed middle, so the junction must be
        // taller than 4 for that to stay inside it: with top 0 and height 5 the middle is 2,
        // giving 0 and 4.
        ASSERT_GT(pressed.Height(), 4) << label;
        const CPoint from = Middle(pressed);
        // The release takes the target junction's x but the pressed junction's y, so dy alone
        // decides whether the new path goes above or below.
        const CPoint to(Middle(released).x, from.y + c.dy);
        Press(from);
        MoveHeld(CPoint((from.x + to.x) / 2, to.y));
        MoveHeld(to);
        Release(to);
        EXPECT_EQ(Tree(), QString::fromLatin1(c.tree)) << label;
        // One side is wrapped in std::string so the operands are compared by content rather than
        // as two char pointers; a release on the pressed junction must record no undo step.
        EXPECT_EQ(unit.GetCommandManager().GetUndoCount(), c.press == std::string(c.release) ? 0 : 1) << label;
    }
}

TEST_F(LadderLinkViewTest, AReleaseOnTheRightRailLinksItsCandidateAsOneStep) {
    ShowRung(QStringLiteral("LD(M0) [OUT(Y0)|SET(Y1)]"));
    const QString before = Tree();
    const CPoint from = Middle(DocumentRect(*Node(QStringLiteral("M0"))));
    const CRect rail = DocumentRect(Diagram().GetRightRail());
    // Releasing on the right rail, slightly below M0's middle, links M0's junction to the rail,
    // wrapping the whole rung in a parallel path with an empty lower branch.
    const CPoint to(Middle(rail).x, from.y + 2);
    Press(from);
    MoveHeld(to);
    Release(to);
    EXPECT_EQ(Tree(), QStringLiteral("[LD(M0) [OUT(Y0)|SET(Y1)]|-]"));
    QStringList names;
    unit.GetCommandManager().GetUndoNames(names);
    // The whole link is recorded as exactly one undoable command under this name.
    EXPECT_EQ(names, QStringList{QStringLiteral("插入并联连接线")});
    EXPECT_TRUE(unit.Undo());
    EXPECT_EQ(Tree(), before);
}

TEST_F(LadderLinkViewTest, MidDragTheLinkCursorTheDottedCurveAndTheCandidateBandsShow) {
    ShowRung(QStringLiteral("LD(M0) LD(M1) OUT(Y0)"));
    const CRect pressed = DocumentRect(*Node(QStringLiteral("M0")));
    const CRect target = DocumentRect(*Node(QStringLiteral("Y0")));
    const CPoint from = Middle(pressed);
    const CPoint to = Middle(target);
    Press(from);
    // The drag passes the halfway point at the target's height before reaching the target, as in
    // the first test.
    MoveHeld(CPoint((from.x + to.x) / 2, to.y));
    MoveHeld(to);

    const std::optional<QCursor> link = resources.Cursor(106);
    ASSERT_TRUE(link.has_value());
    const QCursor shown = view->viewport()->cursor();
    // The link cursor is a bitmap cursor, so the shape alone cannot identify it; the pixmaps are
    // compared as images instead.
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.pixmap().toImage(), link->pixmap().toImage());

    Paint();
    QImage image(view->viewport()->size(), QImage::Format_RGB32);
    view->RenderTo(image);
    // The rendered viewport is saved beside the built program for inspection; only the save's
    // success is checked.
    const QDir screenshots(TestPaths::BuiltProgram(u"/../screenshots"));
    ASSERT_TRUE(screenshots.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(image.save(screenshots.filePath(QStringLiteral("ladder-link.png"))));

    // The curve bows above the row, between the pressed junction and the mouse.
    const QColor blue(0, 0, 255);
    bool curve = false;
    // Scans every row above the pressed junction between the press and mouse x positions, stopping
    // at the first pure blue pixel.
    for (int y = 0; y < pressed.top && !curve; ++y)
        for (int x = from.x; x <= to.x && !curve; ++x)
            curve = image.pixelColor(ToViewport(CPoint(x, y))) == blue;
    EXPECT_TRUE(curve);
    // A candidate shows red over green, split at its middle.
    const QPoint top = ToViewport(CPoint(target.left + 1, target.top + 1));
    const QPoint bottom = ToViewport(CPoint(target.left + 1, target.bottom - 2));
    EXPECT_EQ(image.pixelColor(top), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(bottom), QColor(0, 255, 0));

    Release(to);
    // Releasing on Y0's junction adds a parallel path around both contacts, with an empty lower
    // branch.
    EXPECT_EQ(Tree(), QStringLiteral("[LD(M0) LD(M1)|-] OUT(Y0)"));
}

} // namespace
