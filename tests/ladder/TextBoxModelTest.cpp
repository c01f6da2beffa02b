#include "RenderCanvas.h"
#include "StubLadderHost.h"
#include "ladder/CTextBox.h"
#include "ladder/CTextBoxModel.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF darkRed = 136; // operands' text colour
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF operandHighlight = RGB(0, 192, 255);
constexpr COLORREF white = RGB(255, 255, 255);

// An operand box at (10, 10), 120 x 20, text starting at x 12.
std::unique_ptr<CTextBox> OperandBox(const QString& text) {
    auto box = std::make_unique<CTextBox>();
    box->SetKind(CTextBox::Operand);
    box->SetText(text);
    box->SetTextColor(darkRed);
    box->SetPositionCode(0);
    box->SetDisplayRect(CRect(10, 10, 130, 30));
    return box;
}

// The image of one box drawn by its model.
QImage Draw(const StubLadderHost& host, CTextBox& box) {
    RenderCanvas canvas;
    // Drawn with the host's model collection, so the output follows the symbols and display mode
    // set on the host.
    host.models.GetTextBoxModel().Draw(&box, &canvas.Dc());
    return canvas.Finish();
}

// The image that runs of text drawn one after another from (left, 12) give on a white box at (10, 10).
QImage Expected(std::initializer_list<std::pair<QString, COLORREF>> runs, int left = 12) {
    RenderCanvas canvas;
    CDC& dc = canvas.Dc();
    // White because Draw fills every box but a selected operand white, as the highlight test
    // checks.
    dc.FillSolidRect(CRect(10, 10, 130, 30), white);
    dc.SetBkMode(BkMode::Transparent);
    CRect rect(left, 12, 130, 32);
    for (const auto& [text, color] : runs) {
        dc.SetTextColor(color);
        // Each run draws in a copy while `rect` only moves its left edge: after "X0" the next run
        // starts at 12 + 16 = 28.
        CRect run = rect;
        dc.DrawText(text, run, TextFormat::Left);
        rect.left += dc.GetTextExtent(text).cx;
    }
    return canvas.Finish();
}

} // namespace

TEST(TextBoxModel, MeasuringGivesRoomForMonitoredValuesAndTheWidestWord) {
    StubLadderHost host;
    RenderCanvas canvas;
    const CTextBoxModel& model = host.models.GetTextBoxModel();
    struct Case {
        int kind;
        const char* text;
        bool monitoring;
        int width, height;
    } cases[] = {
        {CTextBox::Operand, "D100", false, 42, 16},
        {CTextBox::Operand, "D100", true, 117, 16},
        {CTextBox::Operand, "D1 00", false, 50, 16}, // one line, blanks included
        {CTextBox::NetworkTitle, "ab cde f", false, 34, 48},
        {CTextBox::NetworkComment, "网络注释", true, 26, 64},
        {CTextBox::UnitTitle, "", false, 10, 16},
    };
    for (const Case& c : cases) {
        host.monitoring = c.monitoring;
        CTextBox box;
        box.SetKind(c.kind);
        box.SetText(QString::fromUtf8(c.text));
        model.Measure(&box, &canvas.Dc());
        EXPECT_EQ(box.GetWidth(), c.width) << c.text;
        EXPECT_EQ(box.GetHeight(), c.height) << c.text;
    }
    // A null box must simply be ignored.
    model.Measure(nullptr, &canvas.Dc());
}

TEST(TextBoxModel, LayoutKeepsTheOwnersCornerAndAddsRoomByKind) {
    StubLadderHost host;
    RenderCanvas canvas;
    const CTextBoxModel& model = host.models.GetTextBoxModel();
    struct Case {
        int kind;
        const char* text;
        int width, height;
        CRect layout;
    } cases[] = {
        {CTextBox::Operand, "X0", 26, 16, {5, 7, 31, 23}},
        {CTextBox::NetworkTitle, "ab", 400, 16, {5, 7, 405, 28}},     // height + 5
        {CTextBox::NetworkComment, "ab cd", 8, 16, {5, 7, 21, 59}},   // broken into 2 lines: 32 + 20
        {CTextBox::UnitTitle, "abc", 400, 40, {5, 7, 405, 67}},       // the larger height + 20
        {CTextBox::NetworkComment, "abcdef", 10, 16, {5, 7, 53, 43}}, // a long word widens the box
    };
    for (const Case& c : cases) {
        CTextBox box;
        box.SetKind(c.kind);
        box.SetText(c.text);
        box.SetWidth(c.width);
        box.SetHeight(c.height);
        // Only the top-left corner counts going in; Layout sets the far corner from the size and
        // kind.
        box.SetLayoutRect(CRect(5, 7, 0, 0));
        // Scale 2 on x and 1 on y: the display rectangle doubles the layout's x values and keeps
        // its y values, so (5, 7, 31, 23) shows as (10, 7, 62, 23).
        box.SetScale(2.0, 1.0);
        model.Layout(&box, &canvas.Dc());
        EXPECT_EQ(box.GetLayoutRect(), c.layout) << c.text;
        EXPECT_EQ(box.GetDisplayRect(), CRect(10, 7, 2 * c.layout.right, c.layout.bottom)) << c.text;
    }
}

TEST(TextBoxModel, SelectedOperandIsFilledWithTheHighlightAndTitlesStayWhite) {
    StubLadderHost host;
    struct Case {
        int kind;
        int selectState;
        COLORREF fill;
    } cases[] = {
        {CTextBox::Operand, CVisualEntity::Selected, operandHighlight},
        {CTextBox::Operand, CVisualEntity::NotSelected, white},
        {CTextBox::Operand, CVisualEntity::MultiSelected, white},
        {CTextBox::NetworkTitle, CVisualEntity::Selected, white},
        {CTextBox::NetworkComment, CVisualEntity::Selected, white},
        {CTextBox::UnitTitle, CVisualEntity::Selected, white},
    };
    for (const Case& c : cases) {
        auto box = OperandBox("");
        box->SetKind(c.kind);
        box->SetSelectState(c.selectState);
        // A colour unlike every expected fill, so the check after drawing proves Draw sets the
        // back colour itself.
        box->SetBackColor(RGB(1, 2, 3)); // whatever it had before
        const QImage image = Draw(host, *box);
        // (10, 10) and (129, 29) are the first and last pixels inside the display rectangle (10,
        // 10, 130, 30).
        EXPECT_TRUE(RenderCanvas::IsColor(image, 10, 10, c.fill)) << c.kind << "/" << c.selectState;
        EXPECT_TRUE(RenderCanvas::IsColor(image, 129, 29, c.fill)) << c.kind << "/" << c.selectState;
        EXPECT_EQ(box->GetBackColor(), c.fill);
    }
}

TEST(TextBoxModel, OperandShowsSymbolAddressOrBothByDisplayMode) {
    StubLadderHost host;
    host.symbols.insert("X0", "Start");
    struct Case {
        int mode;
        const char* text;
        std::initializer_list<std::pair<QString, COLORREF>> runs;
    } cases[] = {
        {0, "X0", {{"Start", blue}}},
        {1, "X0", {{"X0", darkRed}}},
        {2, "X0", {{"X0", darkRed}, {":Start", blue}}},
        {2, "Start", {{"X0", darkRed}, {":Start", blue}}}, // typed as the symbol
        {0, "Y1", {{"Y1", darkRed}}},                      // no symbol: the address in every mode
        {2, "Y1", {{"Y1", darkRed}}},
        {7, "X0", {}}, // an unknown mode shows nothing
    };
    // Mode 0 shows the symbol, 1 the address, 2 the address then ":symbol", whether the box holds
    // the address or the symbol.
    for (const Case& c : cases) {
        host.displayMode = c.mode;
        auto box = OperandBox(c.text);
        EXPECT_EQ(Draw(host, *box), Expected(c.runs)) << c.mode << " " << c.text;
    }
    // The runs really are apart and coloured: mode 2 puts the address before the symbol.
    host.displayMode = 2;
    auto box = OperandBox("X0");
    const QImage image = Draw(host, *box);
    // "X0" covers x 12 to 28 and ":Start", six characters of 8, covers 28 to 76.
    EXPECT_TRUE(RenderCanvas::HasColor(image, CRect(12, 10, 28, 30), darkRed));
    EXPECT_FALSE(RenderCanvas::HasColor(image, CRect(12, 10, 28, 30), blue));
    EXPECT_TRUE(RenderCanvas::HasColor(image, CRect(28, 10, 76, 30), blue));
}

TEST(TextBoxModel, MonitoredValueFollowsTheOperandInTheTextColour) {
    StubLadderHost host;
    host.symbols.insert("D100", "Speed");
    host.monitoring = true;
    RenderCanvas measuring;
    struct Case {
        int mode;
        const char* text;
        std::initializer_list<std::pair<QString, COLORREF>> runs;
    } cases[] = {
        {1, "D100=1234", {{"D100", darkRed}, {"=1234", darkRed}}},
        {0, "D100=1234", {{"Speed", blue}, {"=1234", darkRed}}},
        {2, "D100=a=b", {{"D100=a", darkRed}, {"=b", darkRed}}}, // split at the last "="
        {2, "=5", {{"=5", darkRed}}},                            // nothing before the value
    };
    // The text splits at its last "=": only the part before it is resolved as an operand, and the
    // value after it, "=" included, is drawn in the text colour.
    for (const Case& c : cases) {
        host.displayMode = c.mode;
        auto box = OperandBox(c.text);
        host.models.GetTextBoxModel().Measure(box.get(), &measuring.Dc());
        // A monitored operand is as wide as its whole text plus 85, the 10 of padding and 75 of
        // room for the value; "D100=1234" gives 72 + 85 = 157.
        EXPECT_EQ(box->GetWidth(), measuring.Dc().GetTextExtent(c.text).cx + 85);
        EXPECT_EQ(Draw(host, *box), Expected(c.runs)) << c.text;
    }
    // Without a value nothing follows the address.
    host.displayMode = 1;
    auto plain = OperandBox("D100");
    // x 44 is where "D100" ends (12 + 32), so any text past it can only be the value.
    EXPECT_FALSE(RenderCanvas::HasColor(Draw(host, *plain), CRect(44, 10, 130, 30), darkRed));
    auto valued = OperandBox("D100=1234");
    EXPECT_TRUE(RenderCanvas::HasColor(Draw(host, *valued), CRect(44, 10, 130, 30), darkRed));
}

TEST(TextBoxModel, PositionCodePlacesTheOperandByTheWholeText) {
    StubLadderHost host;
    struct Case {
        int code;
        int left; // the text rectangle 12..130 holds 118; "X0=1" is 32 wide
    } cases[] = {{0, 12}, {1, 12 + 43}, {2, 12 + 86}, {5, 12 + 43}};
    // The text area 12..130 leaves 118 - 32 = 86 to spare; code 1 puts half of it, 43, before the
    // text, code 2 all of it, and code 5 places like code 1. The offset comes from the width of
    // "X0=1" as a whole.
    for (const Case& c : cases) {
        auto box = OperandBox("X0=1");
        box->SetPositionCode(c.code);
        EXPECT_EQ(Draw(host, *box), Expected({{"X0", darkRed}, {"=1", darkRed}}, c.left)) << c.code;
    }
}

TEST(TextBoxModel, TitlesAreDrawnWordWrappedInTheirTextColour) {
    StubLadderHost host;
    auto box = OperandBox("ab cd");
    box->SetKind(CTextBox::NetworkTitle);
    box->SetTextColor(0x8000);
    box->SetDisplayRect(CRect(10, 10, 40, 60)); // room for "ab" and "cd" on two lines
    RenderCanvas expected;
    CDC& dc = expected.Dc();
    dc.SetTextColor(0x8000);
    dc.SetBkMode(BkMode::Transparent);
    // The text area is the display rectangle moved in by 2, so "cd" wraps to a second line one
    // line height (16) lower, at y 28.
    CRect first(12, 12, 42, 62);
    dc.DrawText("ab", first, TextFormat::Left);
    CRect second(12, 28, 42, 62);
    dc.DrawText("cd", second, TextFormat::Left);
    EXPECT_EQ(Draw(host, *box), expected.Finish());
}

TEST(TextBoxModel, DrawsAddressesAsTypedWithoutAProject) {
    // Built on its own, with no host and no project, so the operand is drawn as typed.
    const CTextBoxModel model;
    auto box = OperandBox("X0");
    RenderCanvas canvas;
    model.Draw(box.get(), &canvas.Dc());
    EXPECT_EQ(canvas.Finish(), Expected({{"X0", darkRed}}));
    // A null box and device context must both be ignored.
    model.Draw(nullptr, nullptr);
}

// Size and colours share the block layout makes with the rectangles, whichever is set first.
TEST(TextBox, SizeAndColoursAreTheDefaultsUntilSetAndKeptBesideTheRectangles) {
    // Both orders run so that neither the rectangle setter nor the size and colour setters
    // overwrite what the other set.
    for (const bool rectFirst : {true, false}) {
        CTextBox box;
        // Defaults before anything is set: 1 by 1, both colours white.
        EXPECT_EQ(box.GetWidth(), 1);
        EXPECT_EQ(box.GetHeight(), 1);
        EXPECT_EQ(box.GetBackColor(), white);
        EXPECT_EQ(box.GetTextColor(), white);
        const CRect rect(3, 4, 50, 60);
        if (rectFirst)
            box.SetDisplayRect(rect);
        box.SetWidth(120);
        box.SetHeight(20);
        box.SetBackColor(operandHighlight);
        box.SetTextColor(darkRed);
        if (!rectFirst)
            box.SetDisplayRect(rect);
        EXPECT_EQ(box.GetDisplayRect(), rect) << rectFirst;
        EXPECT_EQ(box.GetWidth(), 120) << rectFirst;
        EXPECT_EQ(box.GetHeight(), 20) << rectFirst;
        EXPECT_EQ(box.GetBackColor(), operandHighlight) << rectFirst;
        EXPECT_EQ(box.GetTextColor(), darkRed) << rectFirst;
        // Values equal to the defaults must stick as well.
        box.SetWidth(1);
        box.SetBackColor(white);
        EXPECT_EQ(box.GetWidth(), 1) << rectFirst;
        EXPECT_EQ(box.GetBackColor(), white) << rectFirst;
    }
}
