// Rungs of every built-in element of the shipped model QX3-16MR, laid out and drawn with the real font, kept as
// build/screenshots/ladder-rungs.png.
#include "CatalogLadderProject.h"
#include "RungBuilder.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/NodeTypeIds.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurerFontMetrics.h"
#include "project/CLadderNodeType.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>
#include "tests/support/TestPaths.h"

namespace {

// Each string describes one rung for RungBuilder, with [a | b] for parallel branches and #
// followed by a number for elements named that way. Together the rungs must show every type
// checked below, which have ids up to 46.
const char* const kRungs[] = {
    // series, nested parallels, two coils in parallel, boxes
    "LD(X0) LDI(X1) LDP(X2) LDF(X3) INV OUT(Y0)",
    "LD(X4) [LD(X5) [LD(X6) | LDI(X7)] | LD(M0)] OUT(Y1)",
    "LD(M1) [OUT(Y2) | LD(M2) SET(M3)]",
    "LD(M4) MOV(D0,D1)",
    "LD(M5) ADD(D2,D3,D4)",
    // the other contacts
    "#14(S0) #29(D0,K1) #31(D1,K2) #32(D2,K3) #33(D3,K4) #34(D4,K5) #35(D5,K6) OUT(Y3)",
    "#36(D6,K7) #37(D7,K8) #38(D8,K9) #39(D9,K10) #40(D10,K11) #41(D12,K1) #42(D14,K2) OUT(Y4)",
    "#43(D16,K3) #44(D18,K4) #45(D20,K5) #46(D22,K6) OUT(Y5)",
    // the other coils, four in parallel a rung
    "LD(X10) [MC(N0,M10) | #7(N0) | #9(M11) | #10(M12)]",
    "LD(X11) [RST(M13) | #13 | RET | #16(L0)]",
    "LD(X12) [#17(L1) | #18(L2) | #19(P0) | #20(P1)]",
    "LD(X13) [#21 | #22 | #23 | #24]",
    "LD(X14) [#25(K3) | #26 | TMR(T0,K10) | CNT(C0,K5)]",
};

// A pixel counts as ink when it lies inside the image and its lightness is under 100; points
// outside the image count as not dark instead of failing.
bool IsDark(const QImage& image, int x, int y) {
    return image.valid(x, y) && image.pixelColor(x, y).lightness() < 100;
}

// Scans the rectangle with right and bottom excluded and returns at the first dark pixel.
bool DarkNear(const QImage& image, const CRect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (IsDark(image, x, y))
                return true;
    return false;
}

// A square of side 2*reach+1 centred on p, e.g. reach 2 around (50, 60) covers x 48 to 52 and y 58
// to 62.
CRect Around(const CPoint& p, int reach) {
    return CRect(p.x - reach, p.y - reach, p.x + reach + 1, p.y + reach + 1);
}

// Where each always-drawn primitive of an element's symbol lies on the image, a few pixels of it must show ink:
// a line at its middle, a box at its top edge, an arc at the middle of its side, a text inside its rectangle.
void ExpectSymbolDrawn(const QImage& image, const CLadderNode& node, const CPoint& symbolOrigin) {
    // The static_cast relies on the caller passing only instruction nodes, whose model is a
    // CLadderNodeModel.
    const auto* model = static_cast<const CLadderNodeModel*>(node.GetModel());
    for (const auto& primitive : model->GetPrimitives()) {
        // Primitives tied to a state other than Always need not be drawn, so only Always ones are
        // checked.
        if (primitive->GetStateTag() != CDrawObj::Always)
            continue;
        CRect r = primitive->GetLayoutRect();
        // Primitive rects are relative to the symbol; adding the origin gives image coordinates.
        r.OffsetRect(symbolOrigin);
        CRect ink;
        switch (primitive->GetShape()) {
        case CDrawRect::Line:
            ink = Around(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2), 2);
            break;
        case CDrawRect::Rectangle:
            ink = CRect(r.left, r.top, r.right, r.top + 2);
            break;
        case CDrawRect::Arc: {
            // The arc's side is found from its start point against the middle of its unshifted
            // rect, both in symbol coordinates; a 4 by 6 strip at that side's middle height is
            // then checked.
            const bool leftSide =
                primitive->GetArcStart().x < (primitive->GetLayoutRect().left + primitive->GetLayoutRect().right) / 2;
            const int cy = (r.top + r.bottom) / 2;
            ink = leftSide ? CRect(r.left, cy - 3, r.left + 4, cy + 3) : CRect(r.right - 4, cy - 3, r.right, cy + 3);
            break;
        }
        case CDrawRect::Text:
            ink = r;
            break;
        // Shapes with no ink rule are skipped rather than failed.
        default:
            continue;
        }
        EXPECT_TRUE(DarkNear(image, ink))
            << model->GetName().toStdString() << " (" << node.GetNodeTypeId() << ") primitive " << primitive->GetShape()
            << " at " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(LadderRungsScreenshot, EveryBuiltInElementOfTheModelIsDrawnWhereItsSymbolPutsIt) {
    CatalogLadderProject project;
    QImage image(1000, 2400, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Measures text on the image itself, so the layout uses the same font metrics as the drawing.
    TextMeasurerFontMetrics measurer(&image);
    std::vector<std::unique_ptr<CLadderDiagram>> diagrams;
    std::set<int> shown;
    int top = 10;
    {
        // The painter lives only in this block, so drawing has ended before the image is copied
        // and saved.
        QPainter painter(&image);
        CDC dc(&painter, measurer);
        for (const char* rung : kRungs) {
            auto diagram = RungBuilder::Build(QString::fromLatin1(rung));
            // A zero-size rect at (10, top) gives the layout its origin; Layout then grows it to
            // the rung's size.
            diagram->SetLayoutRect(CRect(10, top, 10, top));
            diagram->GetModel()->Layout(diagram.get(), &dc);
            diagram->GetModel()->Draw(diagram.get(), &dc);
            // Leaves a 20-pixel gap between rungs; after the loop, top is also the height the
            // saved image is cropped to.
            top = diagram->GetLayoutRect().bottom + 20;
            for (const CLadderNode* node : diagram->GetNodes())
                shown.insert(node->GetNodeTypeId());
            diagrams.push_back(std::move(diagram));
        }
        ASSERT_LT(top, image.height());
    }
    const QString folder = TestPaths::BuiltProgram(u"/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.copy(0, 0, image.width(), top).save(folder + QStringLiteral("/ladder-rungs.png")));

    for (const CLadderNodeType* type : project.NodeTypes().Records()) {
        // Every catalog type with id up to 46 must appear in some rung, so a built-in type that no
        // rung shows makes this fail.
        if (type->ID <= 46) {
            EXPECT_TRUE(shown.contains(type->ID)) << "built-in type " << type->ID << " is in a rung";
        }
    }
    for (const auto& diagram : diagrams) {
        // Rail and node rects are relative to the diagram's top-left, so every check adds this
        // origin.
        const CPoint origin(diagram->GetLayoutRect().left, diagram->GetLayoutRect().top);
        // The rails along the whole rung.
        const CRect& left = diagram->GetLeftRail().GetLayoutRect();
        const CRect& right = diagram->GetRightRail().GetLayoutRect();
        // Samples both rails every 7 pixels, skipping 2 at each end, looking one pixel inside the
        // left rail's right edge and one pixel left of the right rail's left edge.
        for (int y = left.top + 2; y < left.bottom - 2; y += 7) {
            EXPECT_TRUE(DarkNear(image, Around(CPoint(origin.x + left.right - 1, origin.y + y), 1))) << y;
            EXPECT_TRUE(DarkNear(image, Around(CPoint(origin.x + right.left - 1, origin.y + y), 1))) << y;
        }
        for (const CLadderNode* node : diagram->GetNodes()) {
            // Connection point 0 gives the wire's row, and its x is also used as the symbol's
            // left.
            const CPoint wire = node->GetPoint(0) + origin;
            if (node->IsJunction()) {
                // Junctions 4 pixels wide or less are skipped; wider ones must show the wire at
                // their middle on the wire row.
                if (node->GetLayoutRect().Width() <= 4)
                    continue;
                // Every wire row is drawn along its junctions.
                const CRect& r = node->GetLayoutRect();
                EXPECT_TRUE(DarkNear(image, Around(CPoint(origin.x + (r.left + r.right) / 2, wire.y), 1)))
                    << "junction at " << r.left << "," << r.top;
            } else if (NodeTypeId::IsInstruction(node->GetNodeTypeId())) {
                ExpectSymbolDrawn(image, *node, CPoint(wire.x, origin.y + node->GetLayoutRect().top));
                // The operand texts are inked.
                for (const CTextBox* box : node->GetOperands()) {
                    CRect r = box->GetLayoutRect();
                    // Operand boxes are relative to their node, and the node to the diagram, so
                    // both offsets are added.
                    r.OffsetRect(origin.x + node->GetLayoutRect().left, origin.y + node->GetLayoutRect().top);
                    EXPECT_TRUE(DarkNear(image, r)) << box->GetText().toStdString();
                }
            }
        }
    }
}

} // namespace
