/*
 * Measures, lays out and draws text boxes with the box's own font selected, putting back the
 * device context's previous font, colours and background mode afterwards. Measure sets the box's
 * width and height; Layout widens the layout rectangle to the wrapped text, adds a kind-dependent
 * margin to its height and scales it into the display rectangle; Draw fills the background by
 * selection state and writes the text, operands as coloured runs placed one after another.
 */
#include "ladder/CTextBoxModel.h"

#include "config/model/CProgEditorOption.h"
#include "ladder/CTextBox.h"
#include "ladder/LadderHost.h"
#include "ladder/LadderViewPort.h"
#include "platform/DeviceContext.h"

#include <algorithm>

namespace {

constexpr COLORREF white = 0xFFFFFF;
constexpr COLORREF operandHighlight = 0xFFC000;
// Extra width an operand gets while the host is monitoring, room for the appended value, instead
// of the usual 10.
constexpr int monitorValueRoom = 85;

// Draws one run of an operand at the rectangle's left edge and moves the edge past it.
void DrawRun(CDC& dc, CRect& rect, const QString& text, COLORREF color) {
    if (text.isEmpty())
        return;
    dc.SetTextColor(color);
    // DrawText works on a copy, so only the measured width of the run moves the edge.
    CRect runRect = rect;
    dc.DrawText(text, runRect, TextFormat::Left);
    rect.left += dc.GetTextExtent(text).cx;
}

} // namespace

void CTextBoxModel::OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned, int, int) const {
    auto* box = dynamic_cast<CTextBox*>(entity);
    CVisualEntity* parent = box ? box->GetParent() : nullptr;
    LadderViewPort* port = LadderViewPort::Installed();
    if (!parent || !port)
        return;
    const CRect& display = box->GetDisplayRect();
    CPoint topLeft(display.left + parent->GetLayoutRect().left, display.top + parent->GetLayoutRect().top);
    parent->ToDocumentPoint(topLeft);
    port->BeginTextEdit(view, *box,
                        CRect(topLeft.x, topLeft.y, topLeft.x + display.Width(), topLeft.y + display.Height()));
}

void CTextBoxModel::Measure(CVisualEntity* entity, CDC* dc) const {
    auto* box = dynamic_cast<CTextBox*>(entity);
    if (!box || !dc)
        return;
    const QFont oldFont = dc->SelectFont(box->GetFont());
    if (box->GetKind() == CTextBox::Operand) {
        CRect extent;
        dc->DrawText(box->GetText(), extent, TextFormat::CalcRect);
        const LadderHost* host = GetLadderHost();
        // Example: a single-line text 40 wide gets width 50, or 125 while monitoring.
        box->SetWidth(extent.Width() + (host && host->IsMonitoring() ? monitorValueRoom : 10));
        box->SetHeight(extent.Height());
    } else {
        // One unit wide: every word on its own line, so the width is that of the widest word.
        CRect extent(0, 0, 1, 0);
        dc->DrawText(box->GetText(), extent, TextFormat::CalcRect | TextFormat::WordBreak | TextFormat::EditControl);
        box->SetWidth(extent.Width() + 10);
        box->SetHeight(extent.Height());
    }
    dc->SelectFont(oldFont);
}

void CTextBoxModel::Layout(CVisualEntity* entity, CDC* dc) const {
    auto* box = dynamic_cast<CTextBox*>(entity);
    if (!box || !dc)
        return;
    const CRect extent = WrappedExtent(*box, *dc);
    CRect rect = box->GetLayoutRect();
    // The box is as wide as its measured width or its wrapped text, whichever is wider; the layout
    // rectangle has to be stored before UpdateDisplayRect scales it.
    rect.right = rect.left + std::max(box->GetWidth(), extent.Width());
    rect.bottom = rect.top + HeightOf(*box, extent.Height());
    box->SetLayoutRect(rect);
    UpdateDisplayRect(box);
}

int CTextBoxModel::LaidOutHeight(const CTextBox& box, CDC& dc) const {
    // Only comments and unit titles need the text measured; HeightOf ignores the text height for
    // other kinds, so passing 0 skips the measuring.
    const bool textCounts = box.GetKind() == CTextBox::NetworkComment || box.GetKind() == CTextBox::UnitTitle;
    return HeightOf(box, textCounts ? WrappedExtent(box, dc).Height() : 0);
}

CRect CTextBoxModel::WrappedExtent(const CTextBox& box, CDC& dc) {
    const QFont oldFont = dc.SelectFont(box.GetFont());
    CRect extent(0, 0, box.GetWidth(), 0);
    dc.DrawText(box.GetText(), extent, TextFormat::CalcRect | TextFormat::WordBreak);
    dc.SelectFont(oldFont);
    return extent;
}

int CTextBoxModel::HeightOf(const CTextBox& box, int textHeight) {
    // Example: a comment 15 high whose text wraps to 48 gets 68, and with a text 10 high gets 35;
    // a title 15 high gets 20, an operand its height alone.
    switch (box.GetKind()) {
    case CTextBox::NetworkTitle:
        return box.GetHeight() + 5;
    case CTextBox::NetworkComment:
    case CTextBox::UnitTitle:
        return std::max(box.GetHeight(), textHeight) + 20;
    default:
        return box.GetHeight();
    }
}

void CTextBoxModel::Draw(CVisualEntity* entity, CDC* dc) const {
    auto* box = dynamic_cast<CTextBox*>(entity);
    if (!box || !dc)
        return;
    const bool operand = box->GetKind() == CTextBox::Operand;
    const COLORREF highlight = operand ? operandHighlight : white;
    // The back colour is rewritten at each draw from the selection state: only a selected operand
    // is highlighted, and every other box is filled white.
    box->SetBackColor(box->GetSelectState() == CVisualEntity::Selected ? highlight : white);
    const CRect& display = box->GetDisplayRect();
    dc->FillSolidRect(display, box->GetBackColor());
    const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
    const QFont oldFont = dc->SelectFont(box->GetFont());
    CRect textRect = display;
    // The whole rectangle moves, right edge included, which is why operands take 2 more off the
    // right.
    textRect.OffsetRect(2, 2);

    if (operand) {
        const COLORREF oldBk = dc->SetBkColor(box->GetBackColor());
        const COLORREF oldColor = dc->SetTextColor(box->GetTextColor());
        textRect.right -= 2;
        DrawOperand(*box, *dc, textRect);
        dc->SetTextColor(oldColor);
        dc->SetBkColor(oldBk);
    } else {
        // Network titles, comments and unit titles use the box's text colour; any other kind keeps
        // the context's current colour.
        const bool titled = box->GetKind() >= CTextBox::NetworkTitle && box->GetKind() <= CTextBox::UnitTitle;
        const COLORREF oldColor = titled ? dc->SetTextColor(box->GetTextColor()) : dc->GetTextColor();
        dc->DrawText(box->GetText(), textRect, TextFormat::WordBreak | TextFormat::EditControl);
        dc->SetTextColor(oldColor);
    }
    dc->SetBkMode(oldMode);
    dc->SelectFont(oldFont);
}

void CTextBoxModel::DrawOperand(const CTextBox& box, CDC& dc, CRect textRect) {
    const QString text = box.GetText();
    // The value starts at the last '=' and keeps it: "M0.1=1" splits into "M0.1" and "=1"; without
    // '=' the whole text is the typed part.
    const qsizetype equals = text.lastIndexOf(u'=');
    const QString value = equals < 0 ? QString() : text.mid(equals);
    const QString typed = equals < 0 ? text : text.left(equals);

    QString address;
    QString symbol;
    if (const LadderHost* host = GetLadderHost())
        host->ResolveOperandText(typed, address, symbol);
    else
        address = typed;
    const CProgEditorOption* options = GetEditorOption();
    const int mode = options ? options->displayMode : CProgEditorOption::ShowAddresses;
    const COLORREF textColor = box.GetTextColor();
    const COLORREF symbolColor = options ? options->symbolColor : textColor;

    // Alignment uses the width of the whole text, whatever runs are drawn. Example: in a rectangle
    // 100 wide, a text 60 wide leaves 40, so centring (low bits 1) shifts it by 20 and right
    // alignment (2) by 40; 0 and 3 stay left.
    const int room = textRect.Width() - dc.GetTextExtent(text).cx;
    if ((box.GetPositionCode() & 3) == 1)
        textRect.left += room / 2;
    else if ((box.GetPositionCode() & 3) == 2)
        textRect.left += room;

    // Mode 0 prefers the symbol and mode 1 the address, and mode 2 shows the address then
    // ":symbol"; any other mode shows only the value.
    switch (mode) {
    case 0:
        if (symbol.isEmpty())
            DrawRun(dc, textRect, address, textColor);
        else
            DrawRun(dc, textRect, symbol, symbolColor);
        break;
    case 1:
        if (address.isEmpty())
            DrawRun(dc, textRect, symbol, symbolColor);
        else
            DrawRun(dc, textRect, address, textColor);
        break;
    case 2:
        if (address.isEmpty()) {
            DrawRun(dc, textRect, symbol, symbolColor);
        } else {
            DrawRun(dc, textRect, address, textColor);
            if (!symbol.isEmpty())
                DrawRun(dc, textRect, QStringLiteral(":") + symbol, symbolColor);
        }
        break;
    default:
        break;
    }
    DrawRun(dc, textRect, value, textColor);
}
