/*
 * Rungs are laid out and drawn onto a RenderCanvas, and the tests check chosen pixels or pixel
 * areas of the image. They cover the selection frame and the junction fill, the multi-selection
 * highlight, and the green highlight of a monitored element that conducts. Operand texts are
 * checked too: red question marks, blue values and separate glyphs. The monitor requests made for
 * each operand are checked, as is the red unknown mark for a node whose type was removed.
 * CatalogLadderProject supplies the node types and a host that holds a monitoring flag and a
 * monitor with values, recorded requests and writes.
 */
#include "CatalogLadderProject.h"
#include "DiagramStreamUtil.h"
#include "RenderCanvas.h"
#include "RungBuilder.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/NodeTypeIds.h"
#include "project/CLadderNodeType.h"
#include "tests/resources/QStringPrinter.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// The exact RGB values the drawing code is expected to use for each state.
constexpr COLORREF selection = RGB(0, 192, 255);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
// Modbus areas and 1-based bases of the shipped model's X, D and C elements.
constexpr uint16_t kInputArea = 1;
constexpr uint16_t kRegisterArea = 4;
constexpr uint16_t kCounterBase = 9501;

// Rungs laid out and drawn on a 600 x 200 canvas with fixed metrics (8 x 16 a character).
class LadderDraw : public testing::Test {
protected:
    // Laid runs the model's layout against the fixture canvas, and Draw paints onto that same
    // canvas and returns the finished image. A test therefore lays out before it draws, and it
    // draws once per fixture canvas.
    std::unique_ptr<CLadderDiagram> Laid(const QString& rung) {
        auto diagram = RungBuilder::Build(rung);
        diagram->GetModel()->Layout(diagram.get(), &m_canvas.Dc());
        return diagram;
    }
    const QImage& Draw(CLadderDiagram& diagram) {
        diagram.GetModel()->Draw(&diagram, &m_canvas.Dc());
        return m_canvas.Finish();
    }
    CLadderNode* Element(CLadderDiagram& diagram, const char* operand) {
        CLadderNode* node = RungBuilder::ElementOf(diagram, QString::fromLatin1(operand));
        // A missing element records a failure but still returns null, so callers that go on to
        // dereference it assert again.
        EXPECT_NE(node, nullptr) << operand;
        return node;
    }
    // The operand box drawn alone as it would be with the text and colour, on a canvas like the test's.
    static QImage BoxAlone(const CLadderNode& node, CTextBox& box, const QString& text, COLORREF color) {
        // A fresh canvas of the same size, so the box's pixels can be compared area by area with
        // the full drawing.
        RenderCanvas canvas(600, 200);
        // The box's text and colour are saved and put back afterwards, so drawing it alone leaves
        // the box as it was.
        const QString kept = box.GetText();
        const COLORREF keptColor = box.GetTextColor();
        box.SetText(text);
        box.SetTextColor(color);
        // Box rects are relative to their node. Moving the window origin to minus the node's
        // corner draws the box at the same canvas pixels as in the full drawing, matching
        // OnCanvas.
        canvas.Dc().SetWindowOrg(CPoint(-node.GetDisplayRect().left, -node.GetDisplayRect().top));
        box.GetModel()->Draw(&box, &canvas.Dc());
        box.SetText(kept);
        box.SetTextColor(keptColor);
        return canvas.Finish();
    }
    static CRect OnCanvas(const CLadderNode& node, const CTextBox& box) {
        // The box's rect shifted by its node's corner gives canvas coordinates.
        CRect rect = box.GetDisplayRect();
        rect.OffsetRect(node.GetDisplayRect().left, node.GetDisplayRect().top);
        return rect;
    }
    static bool SameIn(const QImage& a, const QImage& b, const CRect& area) {
        // Only the pixels inside the area are compared, so the rest of the drawing may differ.
        return a.copy(area.ToQRect()) == b.copy(area.ToQRect());
    }

    CatalogLadderProject project;
    RenderCanvas m_canvas{600, 200};
};

TEST_F(LadderDraw, ASelectedContactIsFramedAndASelectedJunctionFilledShort) {
    auto diagram = Laid(QStringLiteral("LD(X0) LD(X1)"));
    CLadderNode* x0 = Element(*diagram, "X0");
    CLadderNode* junction = x0->GetRight();
    x0->Select();
    junction->Select();
    const QImage& image = Draw(*diagram);
    // X0 spans (30,0) to (89,59). The selection colour must appear on its outer edge and one pixel
    // inside it, for example (30,0), (31,1), (89,59), (88,30) and (60,58), while the inside at
    // (33,40) stays white, so it is a frame and not a fill.
    ASSERT_EQ(x0->GetDisplayRect(), CRect(30, 0, 90, 60));
    for (const auto& [x, y] : {std::pair{30, 0}, {31, 1}, {89, 59}, {88, 30}, {60, 58}})
        EXPECT_TRUE(RenderCanvas::IsColor(image, x, y, selection)) << x << "," << y;
    EXPECT_TRUE(RenderCanvas::IsColor(image, 33, 40, white));
    // The junction spans x 80..109 and overlaps X0's right edge. Its fill shows at (92,21) and
    // (107,39), but (108,21) and (109,39) stay white, so the fill stops short of the rect's right
    // edge.
    ASSERT_EQ(junction->GetDisplayRect(), CRect(80, 20, 110, 40));
    EXPECT_TRUE(RenderCanvas::IsColor(image, 92, 21, selection));
    EXPECT_TRUE(RenderCanvas::IsColor(image, 107, 39, selection));
    EXPECT_TRUE(RenderCanvas::IsColor(image, 108, 21, white));
    EXPECT_TRUE(RenderCanvas::IsColor(image, 109, 39, white));
    EXPECT_TRUE(RenderCanvas::IsColor(image, 92, 30, RGB(0, 0, 0))); // the wire over it
}

TEST_F(LadderDraw, AMultiSelectionIsHighlightedWithoutFrames) {
    auto diagram = Laid(QStringLiteral("LD(X0) LD(X1)"));
    CLadderNode* x0 = Element(*diagram, "X0");
    CLadderNode* x1 = Element(*diagram, "X1");
    x1->Select();
    // The multi-selection is set by hand: x0 is pushed into the list and given the MultiSelected
    // state.
    diagram->GetMultiSelection().push_back(x0);
    x0->SetSelectState(CVisualEntity::MultiSelected);
    const QImage& image = Draw(*diagram);
    // The multi-selected contact is tinted (175,175,255) across its whole rect and no further,
    // since x 90 is already white.
    EXPECT_EQ(image.pixelColor(30, 0), QColor(175, 175, 255));
    EXPECT_EQ(image.pixelColor(89, 59), QColor(175, 175, 255));
    EXPECT_TRUE(RenderCanvas::IsColor(image, 90, 59, white));
    const CRect& other = x1->GetDisplayRect();
    // X1 was also selected, yet no selection colour appears in its top two rows while the
    // multi-selection is in use.
    EXPECT_FALSE(RenderCanvas::HasColor(image, CRect(other.left, 0, other.right, 2), selection));
}

TEST_F(LadderDraw, TheGreenHighlightShowsOnlyWhileTheMonitoredElementConducts) {
    const struct {
        const char* rung;
        bool monitoring;
        // The bit is written to input address 1, which is X0.
        int bit; // -1: no value read yet
        bool green;
    } cases[] = {
        {"LD(X0)", false, 1, false}, {"LD(X0)", true, 1, true},   {"LD(X0)", true, 0, false},
        {"LD(X0)", true, -1, false}, {"LDI(X0)", true, 0, true},  {"LDI(X0)", true, 1, false},
        {"OUT(X0)", true, 1, true},  {"LDP(X0)", true, 1, false}, // an edge contact has no highlight
    };
    for (const auto& c : cases) {
        CatalogLadderProject local;
        local.host.monitoring = c.monitoring;
        if (c.bit >= 0)
            local.host.monitor.SetValue(kInputArea, 1, uint32_t(c.bit));
        RenderCanvas canvas(600, 200);
        auto diagram = RungBuilder::Build(QString::fromLatin1(c.rung));
        diagram->GetModel()->Layout(diagram.get(), &canvas.Dc());
        diagram->GetModel()->Draw(diagram.get(), &canvas.Dc());
        const CLadderNode* node = Element(*diagram, "X0");
        // The sample point is 12 pixels right of the node's first point, at y 25. Per the cases, a
        // plain contact turns green on 1, an inverted one on 0, and a coil on 1; nothing turns
        // green without monitoring or a value, or for an edge contact.
        const int x = node->GetPoint(0).x + 12;
        EXPECT_EQ(RenderCanvas::IsColor(canvas.Finish(), x, 25, green), c.green)
            << c.rung << " " << c.monitoring << " " << c.bit;
    }
}

TEST_F(LadderDraw, AnEmptyInvalidOperandReadsFourQuestionMarksInRed) {
    auto diagram = Laid(QStringLiteral("LD(X0)"));
    CLadderNode* node = Element(*diagram, "X0");
    CTextBox* box = node->GetOperands().GetHead();
    // An empty operand text is left for the drawing to handle.
    box->SetText(QString());
    const QImage& image = Draw(*diagram);
    EXPECT_EQ(box->GetText(), QStringLiteral("????"));
    EXPECT_EQ(box->GetTextColor(), red);
    EXPECT_TRUE(SameIn(image, BoxAlone(*node, *box, QStringLiteral("????"), red), OnCanvas(*node, *box)));
    EXPECT_TRUE(RenderCanvas::HasColor(image, OnCanvas(*node, *box), red));
}

TEST_F(LadderDraw, MonitoredValuesShowInBlueAndMissingOnesAsQuestionMarksInRed) {
    project.host.monitoring = true;
    // D0 is register address 1 with the value 100; D1 has no value.
    project.host.monitor.SetValue(kRegisterArea, 1, 100);
    auto diagram = Laid(QStringLiteral("MOV(D0,D1)"));
    CLadderNode* node = Element(*diagram, "D0");
    CTextBox* d0 = node->GetOperands().GetHead();
    CTextBox* d1 = node->GetOperands().GetTail();
    const QImage& image = Draw(*diagram);
    EXPECT_EQ(d0->GetText(), QStringLiteral("D0"));
    EXPECT_EQ(d1->GetText(), QStringLiteral("D1"));
    EXPECT_TRUE(SameIn(image, BoxAlone(*node, *d0, QStringLiteral("D0=100"), blue), OnCanvas(*node, *d0)));
    EXPECT_TRUE(SameIn(image, BoxAlone(*node, *d1, QStringLiteral("D1=??"), red), OnCanvas(*node, *d1)));
    EXPECT_TRUE(RenderCanvas::HasColor(image, OnCanvas(*node, *d0), blue));
}

// Each character of a monitored operand stands apart from the next: "M20=??" is six glyphs, none drawn into its
// neighbour (the plain pixels of "M" once ran into the "2").
TEST_F(LadderDraw, TheCharactersOfAMonitoredOperandStandApart) {
    project.host.monitoring = true;
    for (const char* coil : {"M20", "M2000", "Y1"}) {
        RenderCanvas canvas(600, 200);
        auto diagram = RungBuilder::Build(QStringLiteral("LD(X0) OUT(%1)").arg(QLatin1String(coil)));
        diagram->GetModel()->Layout(diagram.get(), &canvas.Dc());
        diagram->GetModel()->Draw(diagram.get(), &canvas.Dc());
        CLadderNode* node = Element(*diagram, coil);
        ASSERT_NE(node, nullptr);
        const QImage& image = canvas.Finish();
        // Columns of the operand's box that hold red ink, in runs.
        const CRect box = OnCanvas(*node, *node->GetOperands().GetHead());
        // This counts runs of neighbouring columns that hold red ink. Glyphs that touch merge into
        // one run, so the count equals the glyph count only when every glyph stands apart.
        int runs = 0;
        bool inRun = false;
        for (int x = box.left; x < box.right; ++x) {
            const bool ink = RenderCanvas::HasColor(image, CRect(x, box.top, x + 1, box.bottom), red);
            runs += ink && !inRun;
            inRun = ink;
        }
        EXPECT_EQ(runs, QString::fromLatin1(coil).size() + 3) << coil << "=??";
    }
}

TEST_F(LadderDraw, TheMonitorIsAskedForEachOperandAtItsWidth) {
    project.host.monitoring = true;
    // PEEK has one parameter, and its data width is set to 1, so its X1 operand is asked for as a
    // single bit.
    CLadderNodeType& peek = project.AddNodeType(2002, QStringLiteral("PEEK"), 1, {{1, QStringLiteral("A")}});
    peek.StatePara = 5; // beyond its operands: no state is asked for
    peek.Params.front()->DataWidth = 1;
    auto diagram = Laid(QStringLiteral("LD(X0) #2002(X1) MOV(D0,D1) #203(D10,D12) CNT(C200,K5)"));
    // An operand box past the type's parameters is drawn as it is and asks nothing.
    CTextBox* extra = Element(*diagram, "X0")->AddOperandBox(1);
    extra->SetText(QStringLiteral("M7"));
    const COLORREF extraColor = extra->GetTextColor();
    Draw(*diagram);
    // Each recorded request becomes a tuple of width, address, area and count, in the order the
    // drawing asked for them.
    std::vector<std::tuple<int, int, int, int>> requests;
    for (const CModAddr& r : project.host.monitor.requests)
        requests.emplace_back(r.Width, r.Addr, r.Area, r.Count);
    using R = std::tuple<int, int, int, int>;
    // A 32-bit operand asks for two registers at its own address, so D10 is at address 11 and D12
    // at 13. C200 is read at the counter base plus 200, and K5 asks nothing. The added box asks
    // nothing either.
    EXPECT_EQ(requests, (std::vector<R>{
                            R{1, 1, kInputArea, 1}, R{1, 1, kInputArea, 1},           // X0: state, then operand
                            R{1, 2, kInputArea, 1},                                   // X1: operand only
                            R{16, 1, kRegisterArea, 1}, R{16, 2, kRegisterArea, 1},   // MOV
                            R{32, 11, kRegisterArea, 2}, R{32, 13, kRegisterArea, 2}, // DMOV
                            R{32, kCounterBase + 200, kRegisterArea, 2}, // a 32-bit counter; K5 is no element
                        }));
    EXPECT_EQ(extra->GetText(), QStringLiteral("M7"));
    EXPECT_EQ(extra->GetTextColor(), extraColor);
    // Drawing must only read from the monitor and never write to it.
    EXPECT_TRUE(project.host.monitor.writes.empty());
}

TEST_F(LadderDraw, ANodeWhoseTypeLeftDrawsAsTheUnknownMarkAndStays) {
    // FILTER is registered, the rung is laid out, and the type is then removed before drawing.
    project.AddNodeType(2001, QStringLiteral("FILTER"), 2, {{1, QString()}});
    auto diagram = Laid(QStringLiteral("LD(X0) #2001(D0) LD(X1)"));
    project.NodeTypes().RemoveByID(2001);
    const QByteArray before = DiagramStream::Store(*diagram);
    const qsizetype count = diagram->GetNodes().GetCount();
    const QImage& image = Draw(*diagram);
    // Drawing a node of a removed type neither deletes it nor changes anything that is stored.
    EXPECT_EQ(diagram->GetNodes().GetCount(), count);
    EXPECT_EQ(DiagramStream::Store(*diagram), before);
    const CRect& mark = Element(*diagram, "D0")->GetDisplayRect();
    // The node's whole rect is drawn as the red mark, from its top-left to its bottom-right pixel.
    EXPECT_TRUE(RenderCanvas::IsColor(image, mark.left, mark.top, red));
    EXPECT_TRUE(RenderCanvas::IsColor(image, mark.right - 1, mark.bottom - 1, red));
}

} // namespace
