// Measuring and placing of ladder nodes (CLadderNodeModel).
#include "ladder/BranchTreeLayout.h"
#include "ladder/CLadderNode.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/NodeTypeIds.h"
#include "project/CLadderNodeType.h"
#include "project/CLadderNodeVerify.h"

#include <algorithm>

namespace {

// The wire type of node types whose operands Measure hands to LayoutBoxOperands for column layout.
constexpr int kBoxWire = 2;
// The right rail stands at this x unless the ladder reaches within kRailGap of it.
constexpr int kRightRailX = 500;
constexpr int kRailGap = 20;
// How far an element's rect reaches above its wire; SpanOnWire uses it for every type except
// junctions and empty wires.
constexpr int kWireY = 30;
// Margin on both sides for contacts whose operand fits, for NoOperand types, and for Other types
// without box wiring.
constexpr int kDefaultMargin = 10;
// Fixed left margin of the right rail; LayoutRightRail counts it into the rail's width.
constexpr int kRightRailLeftMargin = 30;
// Compare margin used when the wider operand is less than 2 wider than the symbol, so (max - w) /
// 2 comes out below 1.
constexpr int kNoOperandMargin = 15;
// The left rail's right end, which is also where the first node to its right starts; y is the
// model's first wire.
constexpr CPoint kLeftRailPoint{10, CLadderNodeModel::kFirstWireY};
// Box operand rows: each row's box sits just above its pin line.
constexpr int kFirstBoxRow = 35;
// Vertical step between boxes in one column: box n of a column spans y 40 + 20n to 55 + 20n.
constexpr int kBoxRowPitch = 20;

// How Measure sets margins and places operand boxes; RuleOf maps each node type id to one rule.
enum class MeasureRule {
    Contact,
    MasterControl,
    MasterReset,
    TimerCounter,
    Compare,
    NoOperand,
    Unchanged,
    RightRail,
    Other
};

// Ranges are tested in order: Contact ids, NoOperand ids, 29 to 46 as Compare, then single ids and
// the structural ids; any other id falls to Other, which Measure resolves through the node type
// table.
MeasureRule RuleOf(int id) {
    if ((id >= 1 && id <= 5) || (id >= 9 && id <= 12) || id == 14 || (id >= 16 && id <= 20) || id == 25)
        return MeasureRule::Contact;
    if (id == 8 || id == 13 || id == 15 || (id >= 21 && id <= 24) || id == 26)
        return MeasureRule::NoOperand;
    if (id >= 29 && id <= 46)
        return MeasureRule::Compare;
    switch (id) {
    case 6:
        return MeasureRule::MasterControl;
    case 7:
        return MeasureRule::MasterReset;
    case 27:
    case 28:
        return MeasureRule::TimerCounter;
    case NodeTypeId::Junction:
    case NodeTypeId::LinkNode:
    case NodeTypeId::EmptyWire:
    case NodeTypeId::LeftRail:
        return MeasureRule::Unchanged;
    case NodeTypeId::RightRail:
        return MeasureRule::RightRail;
    default:
        return MeasureRule::Other;
    }
}

// The right end of the junction left of an element or wire.
CPoint LeftEndOf(const CLadderNode& node) {
    const CLadderNode* junction = node.GetLeft();
    // A node with no left junction is placed at a default-constructed CPoint.
    return junction ? junction->GetPoint(1) : CPoint();
}

// The junction after this one in a run of junctions in series: its only right neighbour, when that is a junction
// whose only left neighbour is this one; null otherwise. Rungs written by other programs may begin or end with
// such runs.
CLadderNode* NextInRun(const CLadderNode& junction) {
    const auto& rights = junction.GetRightNeighbours();
    if (rights.size() != 1)
        return nullptr;
    CLadderNode* next = rights.front();
    const auto& nextLefts = next->GetLeftNeighbours();
    return next->IsJunction() && nextLefts.size() == 1 && nextLefts.front() == &junction ? next : nullptr;
}

// True when the junction is not the head of its run: its single left neighbour is a junction whose
// NextInRun is this one. LayoutJunction gives such junctions zero width.
bool ContinuesRun(const CLadderNode& junction) {
    const auto& lefts = junction.GetLeftNeighbours();
    return lefts.size() == 1 && lefts.front()->IsJunction() && NextInRun(*lefts.front()) == &junction;
}

} // namespace

// Sizes a node before layout: operand texts are normalised and measured first, then the model
// type's rule sets the margins and operand box rects. Layout later builds the node's rect as left
// margin + symbol width + right margin.
void CLadderNodeModel::Measure(CVisualEntity* entity, CDC* dc) const {
    auto* node = dynamic_cast<CLadderNode*>(entity);
    // Without a device context nothing is measured and the margins stay as they were.
    if (!node || !dc)
        return;
    MeasureOperands(*node, dc);
    const int w = m_symbolWidth;
    const int h = m_symbolHeight;
    // With a single operand, first and last are the same box, so tw1 equals tw2; with none, both
    // widths are 0.
    CTextBox* first = node->GetOperands().GetHead();
    CTextBox* last = node->GetOperands().GetTail();
    const int tw1 = first ? first->GetWidth() : 0;
    const int tw2 = last ? last->GetWidth() : 0;
    const auto place = [this](CTextBox* box, const CRect& rect) {
        if (!box)
            return;
        box->SetLayoutRect(rect);
        UpdateDisplayRect(box);
    };
    const auto margins = [node](int left, int right) {
        node->SetLeftMargin(left);
        node->SetRightMargin(right);
    };
    // Half of how far the first operand outruns the symbol, so it overhangs equally on both sides:
    // w 40 and tw1 60 give 10 on each side. It is 0 when the operand fits.
    const int wider = tw1 > w ? (tw1 - w) / 2 : 0;
    switch (RuleOf(m_nodeTypeId)) {
    case MeasureRule::Contact:
        // A fitting operand gets margins of 10, making the node w + 20 wide, so its box 2..w+18
        // leaves 2 on each side. A wider operand makes the node tw1 wide: w 40, tw1 60 gives a
        // 60-wide node with the box at 2..58.
        margins(tw1 > w ? wider : kDefaultMargin, tw1 > w ? wider : kDefaultMargin);
        place(first, CRect(2, 2, tw1 > w ? tw1 - 2 : w + 18, h / 3 - 2));
        break;
    case MeasureRule::MasterControl: {
        const int left = wider;
        // The last box sits in the bottom third right of the symbol, starting at x = w + left + 2,
        // so the right margin is at least one symbol width and at least the last operand's width.
        const int right = std::max(tw1 > w ? std::max(w, wider) : w, tw2);
        margins(left, right);
        place(first, CRect(2, 2, tw1 > w ? tw1 - 2 : w - 2, h / 3 - 2));
        place(last, CRect(w + left + 2, 2 * h / 3 + 2, w + left + std::max(tw2, w) - 3, h - 2));
        break;
    }
    case MeasureRule::MasterReset:
        // Only the first operand is placed, centred above the symbol; a fitting operand leaves
        // both margins 0.
        margins(wider, wider);
        place(first, CRect(2, 2, tw1 > w ? tw1 - 2 : w - 2, h / 3 - 2));
        break;
    case MeasureRule::TimerCounter: {
        // The last box sits in the bottom third left of the symbol and the first box starts wider
        // left of the symbol. Example: w 40, tw1 60, tw2 50 gives left = max(40, 10, 50) = 50 and
        // right = 10, with the last box at x 3..48 and the first at 42..97 inside a 100-wide node.
        const int left = std::max(std::max(w, (tw1 - w) / 2), tw2);
        margins(left, wider);
        place(last, CRect(left - std::max(w, tw2) + 3, 2 * h / 3 + 2, left - 2, h - 2));
        place(first, CRect(left - wider + 2, 2, left - wider + std::max(tw1, w) - 3, h / 3 - 2));
        break;
    }
    case MeasureRule::Compare: {
        // Both operands share one centred width: w 40 with operands 50 and 80 gives m = 20 and
        // boxes at 2..78. An overhang under 2 falls back to kNoOperandMargin.
        int m = (std::max(tw1, tw2) - w) / 2;
        if (m < 1)
            m = kNoOperandMargin;
        margins(m, m);
        place(first, CRect(2, 2, w + 2 * m - 2, h / 3 - 2));
        place(last, CRect(2, 2 * h / 3, w + 2 * m - 2, h - 2));
        break;
    }
    case MeasureRule::NoOperand:
        margins(kDefaultMargin, kDefaultMargin);
        break;
    case MeasureRule::Unchanged:
        break;
    case MeasureRule::RightRail:
        // Only the left margin is set; the right margin keeps its earlier value.
        node->SetLeftMargin(kRightRailLeftMargin);
        break;
    case MeasureRule::Other: {
        // Types in the node type table with box wiring get the column layout, with inputs and
        // outputs counted from their parameters. Unknown types and other wire types get the
        // default margins.
        const CLadderNodeType* type = FindLadderNodeType(m_nodeTypeId);
        if (type && type->WireType == kBoxWire) {
            int inputs = 0;
            int outputs = 0;
            type->CountParams(inputs, outputs);
            LayoutBoxOperands(dc, node, inputs, outputs);
        } else {
            margins(kDefaultMargin, kDefaultMargin);
        }
        break;
    }
    }
}

// Each operand text is brought into the form the project shows (the verdict is the drawing's business), then
// its box is measured.
void CLadderNodeModel::MeasureOperands(CLadderNode& node, CDC* dc) const {
    if (node.GetOperands().IsEmpty())
        return;
    const LadderHost* host = GetLadderHost();
    const OperandContext context = CurrentOperandContext();
    const CLadderNodeVerify verify;
    // index tells VerifyOperand which operand position each text holds.
    int index = 0;
    for (CTextBox* box : node.GetOperands()) {
        QString text = box->GetText();
        // VerifyOperand may rewrite the text, and the result is written back before measuring, so
        // the measured width is that of the shown text.
        verify.VerifyOperand(context, node.GetNodeTypeId(), index++, text);
        box->SetText(text);
        // Without a ladder host the text is still normalised, but the boxes keep their old size.
        if (host)
            host->GetModelCollection().GetTextBoxModel().Measure(box, dc);
    }
}

// Lays operands out in two columns. A side that has any inputs or outputs starts with a margin of
// one symbol width, and that margin grows to the widest box in its column. Boxes then stack
// downward from kFirstBoxRow, inputs left of the symbol and outputs right of it.
void CLadderNodeModel::LayoutBoxOperands(CDC* dc, CLadderNode* node, int inputs, int outputs) const {
    if (!node || !dc)
        return;
    int left = inputs > 0 ? m_symbolWidth : 0;
    int right = outputs > 0 ? m_symbolWidth : 0;
    if (const LadderHost* host = GetLadderHost()) {
        for (CTextBox* box : node->GetOperands())
            host->GetModelCollection().GetTextBoxModel().Measure(box, dc);
    }
    // Margins are set before the type lookup, so a type missing from the table still gets the
    // symbol-width margins.
    node->SetLeftMargin(left);
    node->SetRightMargin(right);
    const CLadderNodeType* type = FindLadderNodeType(m_nodeTypeId);
    if (!type)
        return;
    // Boxes and parameters go in pairs; boxes past the last parameter are left where they are.
    const auto forEachPair = [&](auto&& visit) {
        auto param = type->Params.begin();
        for (CTextBox* box : node->GetOperands()) {
            if (param == type->Params.end())
                break;
            visit(*box, (*param++)->Direction);
        }
    };
    // Directions 1 and 3 widen the left column and 2 the right one. With symbol 40 and input boxes
    // 30 and 55 wide, the left margin becomes 55.
    forEachPair([&](CTextBox& box, int direction) {
        if (direction == 1 || direction == 3)
            left = std::max(left, box.GetWidth());
        else if (direction == 2)
            right = std::max(right, box.GetWidth());
    });
    node->SetLeftMargin(left);
    node->SetRightMargin(right);
    int inputRow = kFirstBoxRow;
    int outputRow = kFirstBoxRow;
    // The x where the symbol ends and the output column begins.
    const int symbolRight = left + m_symbolWidth;
    forEachPair([&](CTextBox& box, int direction) {
        if (direction == 1 || direction == 3) {
            // An input box fills the left margin less 2 on each side.
            box.SetLayoutRect(CRect(2, inputRow + 5, left - 2, inputRow + 20));
            inputRow += kBoxRowPitch;
        } else if (direction == 2) {
            box.SetLayoutRect(CRect(symbolRight + 2, outputRow + 5, symbolRight + right - 2, outputRow + 20));
            outputRow += kBoxRowPitch;
        } else {
            // A box with any other direction keeps its old rect, and neither row counter advances.
            return;
        }
        UpdateDisplayRect(&box);
    });
}

// Dispatches on the node's type. The left rail and wire elements pass their right end to the node
// on their right and lay it out in turn, so laying out the rail carries placement along to the
// next junction.
void CLadderNodeModel::Layout(CVisualEntity* entity, CDC* dc) const {
    auto* node = dynamic_cast<CLadderNode*>(entity);
    if (!node)
        return;
    switch (node->GetNodeTypeId()) {
    case NodeTypeId::Junction:
        LayoutJunction(*node);
        break;
    case NodeTypeId::LinkNode:
        LayoutLinkNode(*node);
        break;
    case NodeTypeId::EmptyWire:
        LayoutOnWire(*node, dc);
        break;
    case NodeTypeId::LeftRail:
        LayoutLeftRail(*node, dc);
        break;
    case NodeTypeId::RightRail:
        LayoutRightRail(*node);
        break;
    default:
        // Every element is placed, whatever its wire type, so that nothing right of it keeps an old place.
        if (NodeTypeId::IsInstruction(node->GetNodeTypeId()))
            LayoutOnWire(*node, dc);
        break;
    }
}

// Gives how far the rect reaches above the wire and its total height. A junction is centred on the
// wire, with odd heights rounded down (height 31 gives 15 above and 30 high). An empty wire has
// half its height above and keeps the full height. Every other type stands kWireY above the wire.
CLadderNodeModel::WireSpan CLadderNodeModel::SpanOnWire() const {
    const int half = m_symbolHeight / 2;
    switch (m_nodeTypeId) {
    case NodeTypeId::Junction:
        return {half, 2 * half};
    case NodeTypeId::EmptyWire:
        return {half, m_symbolHeight};
    default:
        return {kWireY, m_symbolHeight};
    }
}

// A run of junctions in series is laid out as one junction: the first takes the width that one junction between
// the run's neighbours would have, the others stand at its right end.
void CLadderNodeModel::LayoutJunction(CLadderNode& node) const {
    // Walk to the run's last junction so the width can span from the head's left neighbour to the
    // last junction's right neighbour.
    const CLadderNode* last = &node;
    while (const CLadderNode* next = NextInRun(*last))
        last = next;
    // Only the run's head gets a width; a junction that continues a run is placed with zero width.
    PlaceJunction(node, ContinuesRun(node) ? 0 : JunctionWidth(node, *last));
    // Each following junction starts at its predecessor's right end and is zero wide, so the whole
    // run ends where the head ends.
    for (CLadderNode* at = &node; CLadderNode* next = NextInRun(*at); at = next) {
        next->SetPoint(0, at->GetPoint(1));
        PlaceJunction(*next, 0);
    }
}

// The room the neighbours need: a single right neighbour's left margin + 2 plus a single left
// neighbour's right margin + 2, at least one symbol width. Margins 10 and 15 with symbol 40 give
// 29, raised to 40.
int CLadderNodeModel::JunctionWidth(const CLadderNode& first, const CLadderNode& last) const {
    const auto& lefts = first.GetLeftNeighbours();
    const auto& rights = last.GetRightNeighbours();
    int width = 0;
    if (rights.size() == 1)
        width = rights.front()->GetLeftMargin() + 2;
    if (lefts.size() == 1)
        width += lefts.front()->GetRightMargin() + 2;
    width = std::max(width, m_symbolWidth);
    // A junction joining several left branches that leads to the right rail gets zero width,
    // whatever its neighbours need.
    if (lefts.size() > 1 && first.LeadsToRightRailInLayout())
        width = 0;
    return width;
}

// Point 1 goes width to the right of point 0, and the rect covers that length at the junction's
// wire span.
void CLadderNodeModel::PlaceJunction(CLadderNode& node, int width) const {
    const CPoint left = node.GetPoint(0);
    node.SetPoint(1, CPoint(left.x + width, left.y));
    const WireSpan span = SpanOnWire();
    const int top = left.y - span.above;
    node.SetLayoutRect(CRect(left.x, top, left.x + width, top + span.height));
    UpdateDisplayRect(&node);
}

// The rect hangs from point 2 down to point 3's y and is as wide as the margins plus the symbol.
void CLadderNodeModel::LayoutLinkNode(CLadderNode& node) const {
    const CPoint top = node.GetPoint(2);
    const CPoint bottom = node.GetPoint(3);
    node.SetLayoutRect(
        CRect(top.x, top.y, top.x + node.GetLeftMargin() + m_symbolWidth + node.GetRightMargin(), bottom.y));
    UpdateDisplayRect(&node);
}

// The rail's right end is fixed at kLeftRailPoint; the first node to its right, if it has
// connection point 0, is moved there and laid out.
void CLadderNodeModel::LayoutLeftRail(CLadderNode& node, CDC* dc) const {
    node.SetPoint(1, kLeftRailPoint);
    node.SetLayoutRect(CRect(0, 0, m_symbolWidth, m_symbolHeight));
    UpdateDisplayRect(&node);
    CLadderNode* first = node.GetRight();
    if (first && first->GetConnectionPoint(0)) {
        first->SetPoint(0, kLeftRailPoint);
        LayoutNode(first, dc);
    }
}

void CLadderNodeModel::LayoutRightRail(CLadderNode& node) const {
    if (CLadderNode* last = node.GetLeft()) {
        const CPoint end = last->GetPoint(1);
        // With the last node's rect ending at 470, the rail stands at 500; ending at 490, 490 + 20
        // passes 500 and the rail stands at that node's right wire end.
        const int x = last->GetLayoutRect().right + kRailGap > kRightRailX ? end.x : kRightRailX;
        const WireSpan span = SpanOnWire();
        const int top = end.y - span.above;
        const int width = node.GetLeftMargin() + m_symbolWidth + node.GetRightMargin();
        node.SetLayoutRect(CRect(x, top, x + width, top + span.height));
        node.SetPoint(0, CPoint(x, end.y));
    }
    // Without a left neighbour the layout rect stays as it was, but the display rect is still
    // refreshed.
    UpdateDisplayRect(&node);
}

// An element or empty wire starts where the junction on its left ends; the junction on its right follows.
void CLadderNodeModel::LayoutOnWire(CLadderNode& node, CDC* dc) const {
    const CPoint left = LeftEndOf(node);
    const CPoint right(left.x + m_symbolWidth, left.y);
    node.SetPoint(0, left);
    node.SetPoint(1, right);
    // The rect reaches the left margin left of the wire point and the right margin past the
    // symbol, while the wire spans only the symbol. A left end (10, 50) with margins 10 and 10 and
    // symbol 40 gives rect x 0..60 and point 1 at (50, 50).
    const int rectLeft = left.x - node.GetLeftMargin();
    const int width = node.GetLeftMargin() + m_symbolWidth + node.GetRightMargin();
    const WireSpan span = SpanOnWire();
    const int top = left.y - span.above;
    node.SetLayoutRect(CRect(rectLeft, top, rectLeft + width, top + span.height));
    UpdateDisplayRect(&node);
    // Layout continues rightwards: the right junction is moved to this node's right end and laid
    // out. LayoutJunction calls no further layout, so the chain stops there.
    if (CLadderNode* junction = node.GetRight()) {
        junction->SetPoint(0, right);
        LayoutNode(junction, dc);
    }
}
