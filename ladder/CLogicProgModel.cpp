/*
 * Acts as the view model of a program unit: it draws the title, the networks that meet the clip
 * box, the dotted link curve and the rubber band, and routes mouse events, edit commands and drag
 * and drop to the title or to the network under the point. Mouse handlers first store the point
 * relative to the unit's display rectangle and then pass the event to the child they activate or
 * to the active child under the point. The mouse mode set on button down decides whether later
 * moves and the release drive a rubber-band selection. Deleting networks records one undo command
 * before any network goes.
 */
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

// Mouse-move flags equal to this value mean the left button alone is held; any other value ends
// the current mouse mode.
constexpr unsigned kLeftButtonAlone = 1;
constexpr COLORREF kLinkCurveColor = 0xFF0000;

CLogicProg* AsUnit(CVisualEntity* entity) {
    return dynamic_cast<CLogicProg*>(entity);
}

bool Hits(CVisualEntity& entity, int x, int y) {
    const CVisualModel* model = entity.GetModel();
    // An entity without a model is never hit.
    return model && model->HitTest(&entity, x, y);
}

// The networks are stacked without overlapping: only the one at the point's height can be hit.
CNetwork* FirstNetworkHit(CLogicProg& unit, int x, int y) {
    // Only the network whose height span holds y is placed and tested, not the whole list.
    CNetwork* network = unit.PlaceNetwork(unit.LaidOutNetworkAt(y));
    return network && Hits(*network, x, y) ? network : nullptr;
}

void ClearActiveChild(CLogicProg& unit) {
    // The old child is deselected before the pointer is cleared so it does not stay drawn as
    // selected.
    if (CVisualEntity* active = unit.GetActiveChild())
        active->Deselect();
    unit.SetActiveChild(nullptr);
}

void Activate(CLogicProg& unit, CVisualEntity& child) {
    unit.SetActiveChild(&child);
    child.Select();
}

// While dragging up or left the anchor lies below or right of the corner; normalizing turns anchor
// (50,80) and corner (10,20) into the rectangle (10,20)-(50,80).
CRect NormalizedBand(const CLogicProg& unit) {
    CRect band(unit.GetBandAnchor().x, unit.GetBandAnchor().y, unit.GetBandCorner().x, unit.GetBandCorner().y);
    band.NormalizeRect();
    return band;
}

void MarkProjectModified() {
    if (CProjectManager* document = GetProjectManager())
        document->SetModified();
}

} // namespace

void CLogicProgModel::Draw(CVisualEntity* entity, CDC* dc) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit || !dc)
        return;
    const CRect clip = dc->GetClipBox();
    const CProgEditorOption* option = GetEditorOption();
    // Without editor options the title gets the default option's title color.
    unit->GetTitle().SetTextColor(option ? option->progTitleColor : CProgEditorOption().progTitleColor);
    if (const CVisualModel* model = unit->GetTitle().GetModel())
        model->Draw(&unit->GetTitle(), dc);

    // The networks are stacked downwards from the origin: those in sight follow the one at the top.
    for (qsizetype i = unit->GetNetworks().IndexAtOffset(unit->GetLaidOutNetworks().OffsetAt(clip.top) - 1);; ++i) {
        // The loop stops at the end of the list or at the first network starting below the clip
        // box; a network ending above it is placed but not drawn.
        CNetwork* network = unit->PlaceNetwork(i);
        if (!network)
            break;
        const CRect& display = network->GetDisplayRect();
        if (display.top > clip.bottom)
            break;
        if (display.bottom >= clip.top)
            if (const CVisualModel* model = network->GetModel())
                model->Draw(network, dc);
    }

    // The link curve shows only while the left button is still held.
    if (unit->GetMouseMode() == CLogicProg::MouseLinking && (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0)
        DrawLinkCurve(*unit, *dc);
    if (unit->GetMouseMode() == CLogicProg::MouseElsewhere)
        dc->DrawFocusRect(NormalizedBand(*unit));
}

void CLogicProgModel::DrawLinkCurve(CLogicProg& unit, CDC& dc) {
    auto* network = dynamic_cast<CNetwork*>(unit.GetActiveChild());
    CVisualEntity* diagram = network ? network->GetActiveChild() : nullptr;
    // A curve needs a node active in the active network's diagram and a device context with a
    // painter; otherwise nothing is drawn.
    if (!diagram || diagram != &network->GetDiagram() || !diagram->GetActiveChild() || !dc.GetPainter())
        return;
    CVisualEntity* node = diagram->GetActiveChild();
    const CRect& display = node->GetDisplayRect();
    // The curve starts at the centre of the node's display rectangle, converted to document
    // coordinates.
    CPoint p0((display.left + display.right) / 2, (display.top + display.bottom) / 2);
    node->ToDocumentPoint(p0);
    const CPoint& mouse = unit.GetMousePoint();
    // The control point lies halfway across and 60 units beyond the mouse, away from the start, so
    // the curve bows: start (100,200) and mouse (300,400) give (200,460).
    const CPoint p1((p0.x + mouse.x) / 2, mouse.y > p0.y ? mouse.y + 60 : mouse.y - 60);
    QPainterPath path(QPointF(p0.x, p0.y));
    path.cubicTo(QPointF(p1.x, p1.y), QPointF(mouse.x, mouse.y), QPointF(mouse.x, mouse.y));
    QPainter& painter = *dc.GetPainter();
    painter.save();
    painter.setPen(QPen(ColorRef::ToQColor(kLinkCurveColor), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The opaque background fills the gaps between the dots with the device context's background
    // color.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(ColorRef::ToQColor(dc.GetBkColor()));
    painter.drawPath(path);
    painter.restore();
}

void CLogicProgModel::StoreMousePoint(CLogicProg& unit, int x, int y) {
    const CRect& display = unit.GetDisplayRect();
    // The band corner follows every stored point, so the band always ends at the latest mouse
    // position.
    const CPoint point(x - display.left, y - display.top);
    unit.SetMousePoint(point);
    unit.SetBandCorner(point);
}

void CLogicProgModel::SelectAll(CLogicProg& unit) {
    ClearActiveChild(unit);
    QList<CNetwork*>& selected = unit.GetSelectedNetworks();
    for (CNetwork* network : unit.GetNetworks()) {
        // Networks already in state MultiSelected are not appended again, so the list holds no
        // duplicates.
        if (network->GetSelectState() != CVisualEntity::MultiSelected)
            selected.append(network);
        network->SetSelectState(CVisualEntity::MultiSelected);
    }
    // With exactly one network, its control becomes the selection and the network the active
    // child; the selected list is emptied, so Delete, Cut and Copy through the unit do not apply.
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
    // The anchor equals the stored corner, so the band starts empty at the press point; when
    // nothing is hit, MouseElsewhere stays and moving with the left button draws a band.
    unit->SetBandAnchor(unit->GetBandCorner());
    unit->SetMouseMode(CLogicProg::MouseElsewhere);
    ClearActiveChild(*unit);
    unit->ClearMultiSelection();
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
    // The title is tested before the networks, so it wins where both would be hit.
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
    // The release goes to the active child only when the point still lies inside it.
    if (CVisualEntity* active = unit->GetActiveChild(); active && Hits(*active, x, y))
        active->GetModel()->OnLButtonUp(active, view, flags, x, y);
    // In band mode the release selects once more from the final band and returns the mode to idle.
    if (unit->GetMouseMode() == CLogicProg::MouseElsewhere) {
        unit->ClearMultiSelection();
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
    // Any other button state cancels the mode, linking included; while the band is held the
    // selection is rebuilt on every move.
    if (flags != kLeftButtonAlone) {
        unit->SetMouseMode(CLogicProg::MouseIdle);
    } else if (unit->GetMouseMode() == CLogicProg::MouseElsewhere) {
        unit->ClearMultiSelection();
        unit->SelectInRect(NormalizedBand(*unit));
    }
}

bool CLogicProgModel::OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit)
        return false;
    // Delete, Cut and Copy act only on the band-selected networks; without any they fall through
    // to the base model.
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
    // These two codes are consumed with nothing done.
    case EditCommand::Reserved1046:
    case EditCommand::Reserved1047:
        return true;
    case EditCommand::DragOver:
    case EditCommand::Drop:
        // A drag not handled here falls through to the base model.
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
    // Sorting by list position makes the record and the kept last network follow display order; a
    // network no longer in the list has number 0 and sorts first.
    std::sort(selected.begin(), selected.end(), [&unit](const CNetwork* a, const CNetwork* b) {
        return unit.GetNetworkNumber(a) < unit.GetNetworkNumber(b);
    });
    // The unit keeps its last network: when every network is selected the last one stays and is not recorded.
    QList<CNetwork*> deleted = selected;
    // For example, with all three networks selected the first two are recorded; deleting the third
    // is then refused as the only network, and it is just deselected.
    if (deleted.size() >= unit.GetNetworkCount())
        deleted.removeLast();
    if (!deleted.isEmpty()) {
        const int nameId =
            operation == CCmdChangeLogicProg::Cut ? UnitStringId::CutNetworks : UnitStringId::DeleteNetworks;
        auto command = std::make_unique<CCmdChangeLogicProg>(PromptPort::LoadString(nameId), operation);
        // When the record cannot be taken the error is reported and nothing is deleted, leaving
        // the selection as it was.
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
    // The project is marked modified even when every deletion was refused.
    MarkProjectModified();
}

bool CLogicProgModel::Drag(CLogicProg& unit, QWidget* view, int code, const EditCommandParam& param) {
    // Only a non-null drag-drop data object is handled; any other parameter leaves the drag to the
    // base model.
    auto* const* record = std::get_if<CDragDropDataObject*>(&param);
    if (!record || !*record)
        return false;
    const int x = (*record)->GetX();
    const int y = (*record)->GetY();
    // Over the title the title becomes active and the drag is consumed without being forwarded.
    if (Hits(unit.GetTitle(), x, y)) {
        Activate(unit, unit.GetTitle());
        LadderViewWindow::Invalidate(view);
        return true;
    }
    CNetwork* network = FirstNetworkHit(unit, x, y);
    if (!network)
        return false;
    // Only DragOver activates the network; a Drop goes to whichever child is active, as the
    // preceding DragOver left it.
    if (code == EditCommand::DragOver)
        Activate(unit, *network);
    if (CVisualEntity* active = unit.GetActiveChild(); active && active->GetModel())
        active->GetModel()->OnCommand(active, view, code, param);
    LadderViewWindow::Invalidate(view);
    return true;
}
