// Drawing of ladder nodes (CLadderNodeModel).
#include "config/model/CProgEditorOption.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/CLogicProg.h"
#include "ladder/CModelCollection.h"
#include "ladder/CUnknownNodeModel.h"
#include "ladder/LadderHost.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/WatchedElement.h"
#include "project/CLadderNodeType.h"
#include "project/CLadderNodeVerify.h"
#include "project/CModAddr.h"
#include "project/OnlineMonitor.h"
#include "project/ValueFormat.h"
#include "project/base/HighlightRect.h"

#include <QGuiApplication>
#include <algorithm>

namespace {

constexpr COLORREF selectionColor = RGB(0, 192, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr int kCounterNodeType = 28;
const QString kEmptyOperand = QStringLiteral("????");

// The range is half-open, so StructuralBandLast itself is excluded. DrawSymbol scales these nodes'
// primitives from percent of their display rectangle.
bool IsPercentNode(int id) {
    return id >= NodeTypeId::Junction && id < NodeTypeId::StructuralBandLast;
}

const CLogicProg* UnitOf(const CLadderDiagram& diagram) {
    const CVisualEntity* network = diagram.GetParent();
    return network ? dynamic_cast<const CLogicProg*>(network->GetParent()) : nullptr;
}

void DrawSelection(const CLadderNode& node, CDC& dc) {
    CRect rect = node.GetDisplayRect();
    const int id = node.GetNodeTypeId();
    const BkMode oldMode = dc.SetBkMode(BkMode::Opaque);
    // Junctions and empty wires are filled solid, 2 short of their right edge. Other nodes get a
    // 2-wide frame inside their rectangle and a null brush, so their interior is not painted over.
    if (id == NodeTypeId::Junction || id == NodeTypeId::EmptyWire) {
        rect.right -= 2;
        dc.FillSolidRect(rect, selectionColor);
    } else {
        const LOGPEN oldPen = dc.SelectPen(LOGPEN{PenStyle::InsideFrame, {2, 2}, selectionColor});
        const LOGBRUSH oldBrush = dc.SelectBrush(CDC::NullBrush());
        dc.Rectangle(rect);
        dc.SelectBrush(oldBrush);
        dc.SelectPen(oldPen);
    }
    dc.SetBkMode(oldMode);
}

// While a parallel link is drawn from the active junction, each candidate end shows red over green; the right
// rail splits at the height of the active junction when some candidate leads straight to it.
void DrawLinkFeedback(const CLadderNode& node, CLadderDiagram& diagram, CDC& dc) {
    const CLogicProg* unit = UnitOf(diagram);
    // Feedback is drawn only in linking mode with the left button held, on a candidate node, and
    // while the diagram has an active child.
    if (!unit || unit->GetMouseMode() != CLogicProg::MouseLinking ||
        !(QGuiApplication::mouseButtons() & Qt::LeftButton) || !diagram.IsLinkCandidate(&node) ||
        !diagram.GetActiveChild())
        return;
    const CRect& active = diagram.GetActiveChild()->GetDisplayRect();
    const int middle = (active.bottom - active.top) / 2 + active.top;
    const auto& candidates = diagram.GetLinkCandidates();
    const bool toRail = std::ranges::any_of(candidates, [](const CLadderNode* c) { return c->LeadsToRightRail(); });
    const CRect& rect = node.GetDisplayRect();
    // Otherwise the node splits at its own middle: a rectangle from y 100 to 140 is red from 100
    // to 120 and green from 120 to 140.
    const int split = node.GetNodeTypeId() == NodeTypeId::RightRail && toRail ? rect.top + middle
                                                                              : rect.top + (rect.bottom - rect.top) / 2;
    dc.FillSolidRect(CRect(rect.left, rect.top, rect.right, split), red);
    dc.FillSolidRect(CRect(rect.left, split, rect.right, rect.bottom), green);
}

} // namespace

bool CLadderNodeModel::DrawsUnknownMark(const CLadderNode& node, const CLadderNodeType* type) const {
    return !type && NodeTypeId::IsInstruction(node.GetNodeTypeId());
}

void CLadderNodeModel::Draw(CVisualEntity* entity, CDC* dc) const {
    auto* node = dynamic_cast<CLadderNode*>(entity);
    if (!node || !dc)
        return;
    auto* diagram = dynamic_cast<CLadderDiagram*>(node->GetParent());
    const bool multiSelection = diagram && diagram->HasMultiSelection();
    const int id = node->GetNodeTypeId();
    const bool selectable = NodeTypeId::IsInstruction(id) || id == NodeTypeId::Junction || id == NodeTypeId::EmptyWire;
    // The selection is drawn only under a single selection, and before the symbol, so the symbol
    // lies over it.
    if (!multiSelection && selectable && node->GetSelectState() == CVisualEntity::Selected)
        DrawSelection(*node, *dc);
    if (diagram)
        DrawLinkFeedback(*node, *diagram, *dc);
    const CLadderNodeType* type = FindLadderNodeType(id);
    if (DrawsUnknownMark(*node, type))
        CUnknownNodeModel::DrawMark(node->GetDisplayRect(), *dc);
    else
        DrawSymbol(*node, type, *dc);
    // A multi-selected node is marked after its symbol, and only when the context has a painter.
    if (multiSelection && node->GetSelectState() == CVisualEntity::MultiSelected && dc->GetPainter()) {
        const CRect& rect = node->GetDisplayRect();
        DrawHighlightRect(*dc->GetPainter(), rect.left, rect.top, rect.right, rect.bottom);
    }
}

void CLadderNodeModel::DrawSymbol(CLadderNode& node, const CLadderNodeType* type, CDC& dc) const {
    const LadderHost* host = GetLadderHost();
    if (!host)
        return;
    const CRect& display = node.GetDisplayRect();
    // The returned origin is restored at the end. From here on, symbol coordinates count from the
    // node's top-left corner.
    const CPoint origin = dc.OffsetWindowOrg(-display.left, -display.top);
    const CPoint nodeOrigin = dc.GetWindowOrg();
    const int id = node.GetNodeTypeId();
    double xScale = 1.0;
    double yScale = 1.0;
    // Example: a 30 by 20 junction gets scales 0.3 and 0.2, so its line from (0, 50) to (100, 50)
    // runs from (0, 10) to (30, 10).
    if (IsPercentNode(id)) {
        xScale = display.Width() / 100.0;
        yScale = display.Height() / 100.0;
    }
    const bool monitoring = host->IsMonitoring();
    const int state = monitoring && type ? MonitoredState(node, *type) : -1;
    if (NodeTypeId::IsInstruction(id)) {
        const CPoint* left = node.GetConnectionPoint(0);
        // An element's symbol starts at its left connection point, past the left margin: with the
        // display rectangle at x 100 and the point at 112, the symbol moves 12 to the right.
        // Without a point the shift is 0.
        dc.OffsetWindowOrg(-((left ? left->x : display.left) - display.left), 0);
    }
    const CDrawRectModel& primitives = host->GetModelCollection().GetDrawRectModel();
    for (const auto& primitive : m_primitives) {
        const int selector = primitive->GetStateTag();
        // Primitives tagged Always are drawn every time. Others are drawn only while monitoring
        // and when their tag equals this node's state, which is -1 without monitoring or a type.
        if (selector != CDrawObj::Always && !(monitoring && selector == state))
            continue;
        // All nodes of the type share the model's primitives, so each primitive's scale is set
        // again for this node before its display rectangle is recomputed.
        primitive->SetScale(xScale, yScale);
        primitives.UpdateDisplayRect(primitive.get());
        primitives.Draw(primitive.get(), &dc);
    }
    // Operands are drawn from the node's corner without the element shift.
    dc.SetWindowOrg(nodeOrigin);
    DrawOperands(node, type, dc);
    dc.SetWindowOrg(origin);
}

int CLadderNodeModel::MonitoredState(const CLadderNode& node, const CLadderNodeType& type) const {
    const int index = type.StatePara;
    const CParaType* param = type.GetParam(index);
    const CTextBox* operand = node.GetOperands().GetAt(index);
    const LadderHost* host = GetLadderHost();
    OnlineMonitor* monitor = host ? host->GetOnlineMonitor() : nullptr;
    if (index < 0 || !param || !operand || !monitor)
        return -1;
    CModAddr request;
    if (!WatchedElement::OfOperand(*host, operand->GetText()).MakeRequest(param->DataWidth, request))
        return -1;
    monitor->WatchElement(request);
    const bool bit = (request.Value[0] & 1) != 0;
    // The request's Status and Value are read after WatchElement. The result is 1 only when the
    // status is 0 and the low bit of the first value byte equals StatePositive.
    return request.Status == 0 && bit == type.StatePositive ? 1 : -1;
}

// Operands are paired with the type's parameters in order; boxes past the last parameter are drawn as they
// are. Verification colours each operand; while the monitor runs an operand shows its element's value.
void CLadderNodeModel::DrawOperands(CLadderNode& node, const CLadderNodeType* type, CDC& dc) const {
    const LadderHost* host = GetLadderHost();
    // The host is used unchecked because DrawSymbol returns before calling this when there is no
    // host.
    const CTextBoxModel& textModel = host->GetModelCollection().GetTextBoxModel();
    const CProgEditorOption* options = GetEditorOption();
    OnlineMonitor* monitor = host->IsMonitoring() ? host->GetOnlineMonitor() : nullptr;
    const OperandContext context = CurrentOperandContext();
    const CLadderNodeVerify verify;
    const int id = node.GetNodeTypeId();
    bool counter32 = false;
    int index = 0;
    for (CTextBox* box : node.GetOperands()) {
        textModel.UpdateDisplayRect(box);
        const CParaType* param = type ? type->GetParam(index) : nullptr;
        QString text = box->GetText();
        // A box past the type's parameters, or every box when the type is missing, is drawn as it
        // stands; the index still advances.
        if (!param) {
            textModel.Draw(box, &dc);
            ++index;
            continue;
        }
        if (verify.VerifyOperand(context, id, index++, text)) {
            box->SetTextColor(options ? options->addrColor : 0);
        } else {
            // A failing empty operand gets the placeholder, which stays in the box after drawing.
            if (box->GetText().isEmpty())
                box->SetText(kEmptyOperand);
            box->SetTextColor(red);
        }
        text = box->GetText();
        const WatchedElement element = monitor ? WatchedElement::OfOperand(*host, text) : WatchedElement{};
        int width = param->DataWidth;
        // For the counter, a 16-bit parameter whose element number is at least DWordRangeBegin is
        // watched at 32 bits and sets counter32. A later 32-bit parameter stays at 32 only after
        // such a promotion; otherwise it is watched at 16.
        if (id == kCounterNodeType && width == 16 && element.type && element.number >= type->DWordRangeBegin) {
            width = 32;
            counter32 = true;
        } else if (id == kCounterNodeType && width == 32 && !counter32) {
            width = 16;
        }
        CModAddr request;
        if (!monitor || !element.MakeRequest(width, request)) {
            textModel.Draw(box, &dc);
            continue;
        }
        monitor->WatchElement(request);
        const QString value =
            request.Status == 0 ? FormatValue(request.Value.data(), width, param->DataType) : QString();
        box->SetText(text + u'=' + (value.isEmpty() ? QStringLiteral("??") : value));
        box->SetTextColor(value.isEmpty() ? red : blue);
        textModel.Draw(box, &dc);
        box->SetText(text);
    }
}
