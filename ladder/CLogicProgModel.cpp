#include "ladder/CLogicProgModel.h"

#include "config/model/CProgEditorOption.h"
#include "ladder/CCmdChangeLogicProg.h"
#include "ladder/CDragDropDataObject.h"
#include "ladder/CLogicProg.h"
#include "ladder/LadderHost.h"
#include "ladder/LadderViewWindow.h"
#include "ladder/UnitStringIds.h"
#include "platform/DeviceContext.h"
#include "platform/PromptPort.h"
#include "platform/ReportException.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr unsigned kLeftButtonAlone = 1;
constexpr COLORREF kLinkCurveColor = 0xFF0000;

CLogicProg* AsUnit(CVisualEntity* entity) {
    return dynamic_cast<CLogicProg*>(entity);
}

bool Hits(CVisualEntity& entity, int x, int y) {
    const CVisualModel* model = entity.GetModel();
    return model && model->HitTest(&entity, x, y);
}

CNetwork* FirstNetworkHit(CLogicProg& unit, int x, int y) {
    for (CNetwork* network : unit.GetNetworks())
        if (Hits(*network, x, y))
            return network;
    return nullptr;
}

void ClearActiveChild(CLogicProg& unit) {
    if (CVisualEntity* active = unit.GetActiveChild())
        active->Deselect();
    unit.SetActiveChild(nullptr);
}

void Activate(CLogicProg& unit, CVisualEntity& child) {
    unit.SetActiveChild(&child);
    child.Select();
}

CRect NormalizedBand(const CLogicProg& unit) {
    CRect band(unit.GetBandAnchor().x, unit.GetBandAnchor().y, unit.GetBandCorner().x, unit.GetBandCorner().y);
    band.NormalizeRect();
    return band;
}

int DisplayFlags() {
    const CProgEditorOption* option = GetEditorOption();
    return option ? option->displayFlags : CProgEditorOption().displayFlags;
}

void MarkProjectModified() {
    if (CProjectManager* document = GetProjectManager())
        document->SetModified();
}

} // namespace

void CLogicProgModel::Layout(CVisualEntity* entity, CDC* dc) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit)
        return;
    CRect unitRect(0, 0, 1, 1);
    CTextBox& title = unit->GetTitle();
    CRect titleRect = title.GetLayoutRect();
    titleRect.OffsetRect(-titleRect.left, -titleRect.top);
    title.SetLayoutRect(titleRect);
    if (DisplayFlags() & CProgEditorOption::ShowProgramTitles) {
        if (const CVisualModel* model = title.GetModel())
            model->Layout(&title, dc);
    } else {
        title.SetLayoutRect(CRect(0, 0, 0, 0));
        UpdateDisplayRect(&title);
    }
    unitRect.UnionRect(unitRect, title.GetLayoutRect());

    const CRect& placedTitle = title.GetLayoutRect();
    LaidOutNetworks& laidOut = unit->GetLaidOutNetworks();
    const bool unitNeedsLayout = unit->NeedsLayout();
    if (unitNeedsLayout)
        laidOut.ListChangedAt(0);
    laidOut.SetOrigin(CPoint(placedTitle.left, placedTitle.bottom + kTitleGap));
    if (laidOut.FirstChanged() != LaidOutNetworks::kNothingChanged)
        PlaceNetworks(*unit, unitNeedsLayout, dc);
    unitRect.UnionRect(unitRect, laidOut.Bounds());
    unitRect.right += kRightMargin;
    unit->SetLayoutRect(unitRect);
    UpdateDisplayRect(unit);
    unit->SetNeedsLayout(false);
}

void CLogicProgModel::PlaceNetworks(CLogicProg& unit, bool unitNeedsLayout, CDC* dc) const {
    LaidOutNetworks& laidOut = unit.GetLaidOutNetworks();
    const CObjectList<CNetwork>& networks = unit.GetNetworks();
    std::size_t k = laidOut.FirstChanged();
    auto position = k == 0 ? networks.end() : unit.FindNetwork(laidOut.Networks()[k - 1]);
    if (position == networks.end()) {
        k = 0;
        position = networks.begin();
    } else {
        ++position;
    }
    const int left = laidOut.Origin().x;
    int y = k == 0 ? laidOut.Origin().y : laidOut.Networks()[k - 1]->GetLayoutRect().bottom;
    const QString labelText = PromptPort::LoadString(UnitStringId::NetworkLabel);
    for (; position != networks.end(); ++position, ++k) {
        CNetwork* network = *position;
        const bool unchanged = !unitNeedsLayout && laidOut.Holds(k, network) && !network->NeedsLayout() &&
                               network->GetLayoutRect().top == y && network->GetLayoutRect().left == left;
        if (unchanged && !laidOut.MarkedFrom(k))
            break; // every network from here on stays where it was
        if (!unchanged) {
            const int number = int(k) + 1;
            network->SetNumber(number);
            network->GetNumberLabel().SetText(labelText + QString::number(number));
            if (unitNeedsLayout)
                network->CVisualEntity::SetNeedsLayout(true); // the unit already knows: no mark to pass on
            CRect rect = network->GetLayoutRect();
            rect.OffsetRect(left - rect.left, y - rect.top);
            network->SetLayoutRect(rect);
            if (!network->NeedsLayout())
                UpdateDisplayRect(network);
            else if (const CVisualModel* model = network->GetModel())
                model->Layout(network, dc);
        }
        laidOut.Place(k, network);
        y = network->GetLayoutRect().bottom;
    }
    laidOut.Finish(std::size_t(unit.GetNetworkCount()));
}

void CLogicProgModel::Draw(CVisualEntity* entity, CDC* dc) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit || !dc)
        return;
    const CRect clip = dc->GetClipBox();
    const CProgEditorOption* option = GetEditorOption();
    unit->GetTitle().SetTextColor(option ? option->progTitleColor : CProgEditorOption().progTitleColor);
    if (const CVisualModel* model = unit->GetTitle().GetModel())
        model->Draw(&unit->GetTitle(), dc);

    const auto visible = [&clip](const CNetwork* network) {
        const CRect& display = network->GetDisplayRect();
        return display.top <= clip.bottom && display.bottom >= clip.top;
    };
    const auto drawNetwork = [dc](CNetwork* network) {
        if (const CVisualModel* model = network->GetModel())
            model->Draw(network, dc);
    };
    const std::vector<CNetwork*>& laidOut = unit->GetLaidOutNetworks().Networks();
    if (qsizetype(laidOut.size()) == unit->GetNetworkCount()) {
        // The laid-out networks are stacked downwards: the first visible one is found by the bottoms.
        auto first = std::lower_bound(laidOut.begin(), laidOut.end(), clip.top,
                                      [](const CNetwork* n, int top) { return n->GetDisplayRect().bottom < top; });
        for (auto it = first; it != laidOut.end() && (*it)->GetDisplayRect().top <= clip.bottom; ++it)
            if (visible(*it))
                drawNetwork(*it);
    } else {
        for (CNetwork* network : unit->GetNetworks())
            if (visible(network))
                drawNetwork(network);
    }

    if (unit->GetMouseMode() == CLogicProg::MouseLinking &&
        (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0)
        DrawLinkCurve(*unit, *dc);
    if (unit->GetMouseMode() == CLogicProg::MouseElsewhere)
        dc->DrawFocusRect(NormalizedBand(*unit));
}

void CLogicProgModel::DrawLinkCurve(CLogicProg& unit, CDC& dc) {
    auto* network = dynamic_cast<CNetwork*>(unit.GetActiveChild());
    CVisualEntity* diagram = network ? network->GetActiveChild() : nullptr;
    if (!diagram || diagram != &network->GetDiagram() || !diagram->GetActiveChild() || !dc.GetPainter())
        return;
    CVisualEntity* node = diagram->GetActiveChild();
    const CRect& display = node->GetDisplayRect();
    CPoint p0((display.left + display.right) / 2, (display.top + display.bottom) / 2);
    node->ToDocumentPoint(p0);
    const CPoint& mouse = unit.GetMousePoint();
    const CPoint p1((p0.x + mouse.x) / 2, mouse.y > p0.y ? mouse.y + 60 : mouse.y - 60);
    QPainterPath path(QPointF(p0.x, p0.y));
    path.cubicTo(QPointF(p1.x, p1.y), QPointF(mouse.x, mouse.y), QPointF(mouse.x, mouse.y));
    QPainter& painter = *dc.GetPainter();
    painter.save();
    painter.setPen(QPen(ColorRef::ToQColor(kLinkCurveColor), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(ColorRef::ToQColor(dc.GetBkColor()));
    painter.drawPath(path);
    painter.restore();
}

void CLogicProgModel::StoreMousePoint(CLogicProg& unit, int x, int y) {
    const CRect& display = unit.GetDisplayRect();
    const CPoint point(x - display.left, y - display.top);
    unit.SetMousePoint(point);
    unit.SetBandCorner(point);
}

void CLogicProgModel::ClearMultiSelection(CLogicProg& unit) {
    for (CNetwork* network : unit.GetNetworks()) {
        CLadderDiagram& diagram = network->GetDiagram();
        for (CLadderNode* node : diagram.GetNodes())
            if (node->GetSelectState() == CVisualEntity::MultiSelected)
                node->SetSelectState(CVisualEntity::NotSelected);
        diagram.ClearMultiSelection();
        network->SetSelectState(CVisualEntity::NotSelected);
    }
    unit.GetSelectedNetworks().clear();
}

void CLogicProgModel::SelectAll(CLogicProg& unit) {
    ClearActiveChild(unit);
    QList<CNetwork*>& selected = unit.GetSelectedNetworks();
    for (CNetwork* network : unit.GetNetworks()) {
        if (!selected.contains(network))
            selected.append(network);
        network->SetSelectState(CVisualEntity::MultiSelected);
    }
    if (unit.GetNetworkCount() != 1)
        return;
    CNetwork* only = unit.GetNetworkAt(0);
    only->SetActiveChild(&only->GetControl());
    only->GetControl().SetSelectState(CVisualEntity::Selected);
    unit.SetActiveChild(only);
    selected.clear();
}

void CLogicProgModel::OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit)
        return;
    StoreMousePoint(*unit, x, y);
    unit->SetBandAnchor(unit->GetBandCorner());
    unit->SetMouseMode(CLogicProg::MouseElsewhere);
    ClearActiveChild(*unit);
    ClearMultiSelection(*unit);
    CVisualEntity* target = &unit->GetTitle();
    if (!Hits(*target, x, y)) {
        target = FirstNetworkHit(*unit, x, y);
        if (!target)
            return;
    }
    Activate(*unit, *target);
    target->GetModel()->OnLButtonDown(target, view, flags, x, y);
    LadderViewWindow::Invalidate(view);
}

void CLogicProgModel::OnLButtonDblClk(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit)
        return;
    if (Hits(unit->GetTitle(), x, y)) {
        Activate(*unit, unit->GetTitle());
    } else if (CNetwork* network = FirstNetworkHit(*unit, x, y)) {
        Activate(*unit, *network);
        network->GetModel()->OnLButtonDblClk(network, view, flags, x, y);
    } else {
        return;
    }
    LadderViewWindow::Invalidate(view);
}

void CLogicProgModel::OnLButtonUp(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit)
        return;
    StoreMousePoint(*unit, x, y);
    if (CVisualEntity* active = unit->GetActiveChild(); active && Hits(*active, x, y))
        active->GetModel()->OnLButtonUp(active, view, flags, x, y);
    if (unit->GetMouseMode() == CLogicProg::MouseElsewhere) {
        ClearMultiSelection(*unit);
        unit->SelectInRect(NormalizedBand(*unit));
        unit->SetMouseMode(CLogicProg::MouseIdle);
    }
}

void CLogicProgModel::OnMouseMove(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit)
        return;
    StoreMousePoint(*unit, x, y);
    if (CVisualEntity* active = unit->GetActiveChild(); active && Hits(*active, x, y))
        active->GetModel()->OnMouseMove(active, view, flags, x, y);
    if (flags != kLeftButtonAlone) {
        unit->SetMouseMode(CLogicProg::MouseIdle);
    } else if (unit->GetMouseMode() == CLogicProg::MouseElsewhere) {
        ClearMultiSelection(*unit);
        unit->SelectInRect(NormalizedBand(*unit));
    }
}

bool CLogicProgModel::OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit)
        return false;
    const bool hasSelection = !unit->GetSelectedNetworks().isEmpty();
    switch (code) {
    case EditCommand::Delete:
    case EditCommand::DeleteNetworks:
        if (!hasSelection)
            break;
        DeleteSelected(*unit, CCmdChangeLogicProg::Delete);
        return true;
    case EditCommand::Cut:
        if (!hasSelection)
            break;
        unit->CopyNetworks();
        DeleteSelected(*unit, CCmdChangeLogicProg::Cut);
        return true;
    case EditCommand::Copy:
        if (!hasSelection)
            break;
        unit->CopyNetworks();
        return true;
    case EditCommand::Paste:
        if (unit->PasteNetworks())
            return true;
        break;
    case EditCommand::AddNetwork:
        unit->AddNetwork();
        return true;
    case EditCommand::Reserved1046:
    case EditCommand::Reserved1047:
        return true;
    case EditCommand::DragOver:
    case EditCommand::Drop:
        if (Drag(*unit, view, code, param))
            return true;
        break;
    default:
        break;
    }
    return CVisualModel::OnCommand(unit, view, code, param);
}

bool CLogicProgModel::IsCommandEnabled(CVisualEntity* entity, int code) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit)
        return false;
    switch (code) {
    case EditCommand::Delete:
    case EditCommand::Cut:
    case EditCommand::Copy:
    case EditCommand::DeleteNetworks:
        if (!unit->GetSelectedNetworks().isEmpty())
            return true;
        break;
    default:
        break;
    }
    return CVisualModel::IsCommandEnabled(unit, code);
}

void CLogicProgModel::DeleteSelected(CLogicProg& unit, int operation) {
    QList<CNetwork*>& selected = unit.GetSelectedNetworks();
    std::sort(selected.begin(), selected.end(), [&unit](const CNetwork* a, const CNetwork* b) {
        return unit.GetNetworkNumber(a) < unit.GetNetworkNumber(b);
    });
    // The unit keeps its last network: when every network is selected the last one stays and is not recorded.
    QList<CNetwork*> deleted = selected;
    if (deleted.size() >= unit.GetNetworkCount())
        deleted.removeLast();
    if (!deleted.isEmpty()) {
        const int nameId = operation == CCmdChangeLogicProg::Cut ? UnitStringId::CutNetworks
                                                                 : UnitStringId::DeleteNetworks;
        auto command = std::make_unique<CCmdChangeLogicProg>(PromptPort::LoadString(nameId), operation);
        try {
            command->StoreNetworkList(unit, deleted);
        } catch (const std::exception& error) {
            ReportException(error);
            return;
        }
        unit.RecordCommand(std::move(command));
    }
    while (!selected.isEmpty()) {
        CNetwork* network = selected.takeFirst();
        if (unit.DeleteNetwork(network))
            continue;
        network->SetSelectState(CVisualEntity::NotSelected);
    }
    MarkProjectModified();
}

bool CLogicProgModel::Drag(CLogicProg& unit, QWidget* view, int code, const EditCommandParam& param) {
    auto* const* record = std::get_if<CDragDropDataObject*>(&param);
    if (!record || !*record)
        return false;
    const int x = (*record)->GetX();
    const int y = (*record)->GetY();
    if (Hits(unit.GetTitle(), x, y)) {
        Activate(unit, unit.GetTitle());
        LadderViewWindow::Invalidate(view);
        return true;
    }
    CNetwork* network = FirstNetworkHit(unit, x, y);
    if (!network)
        return false;
    if (code == EditCommand::DragOver)
        Activate(unit, *network);
    if (CVisualEntity* active = unit.GetActiveChild(); active && active->GetModel())
        active->GetModel()->OnCommand(active, view, code, param);
    LadderViewWindow::Invalidate(view);
    return true;
}
