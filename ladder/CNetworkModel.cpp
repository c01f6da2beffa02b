/*
 * Lays out, draws, routes mouse input to and runs edit commands for one ladder network and its
 * five children: handle, number label, title, comment and diagram. Children live in
 * network-relative coordinates: Layout places them from (0,0), Draw shifts the window origin to
 * the network's display corner, and the mouse and drag handlers subtract that corner before
 * hit-testing. The whole network counts as selected when its handle is the active child, and
 * delete, cut, copy and paste act on the network only then. Deletes and pastes push an undo
 * command holding a snapshot of the network. The unit stacks networks by extents, taken either
 * after layout or predicted without it.
 */
#include "ladder/CNetworkModel.h"

#include "config/model/CProgEditorOption.h"
#include "ladder/CCmdDeleteNetwork.h"
#include "ladder/CCmdInsertNetwork.h"
#include "ladder/CDragDropDataObject.h"
#include "ladder/CLogicProg.h"
#include "ladder/CModelCollection.h"
#include "ladder/CTextBoxModel.h"
#include "ladder/LadderHost.h"
#include "ladder/NetworkClipboard.h"
#include "ladder/UnitStringIds.h"
#include "platform/DeviceContext.h"
#include "platform/PromptPort.h"
#include "platform/ReportException.h"
#include "project/base/HighlightRect.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Equal to CNetworkControlModel::kWidth; it is added after the title's or diagram's right edge to
// give the network's width.
constexpr int kControlWidth = 20;
// Between the title's bottom and the comment (or, collapsed, the network's bottom).
constexpr int kBelowTitle = 5;

// Without an editor option, the flags of a default-constructed option apply, so the display never
// lacks flags.
int DisplayFlags() {
    const CProgEditorOption* option = GetEditorOption();
    return option ? option->displayFlags : CProgEditorOption().displayFlags;
}

bool Shows(int flag) {
    return (DisplayFlags() & flag) != 0;
}

// An entity without a model is never hit.
bool Hits(CVisualEntity& entity, int x, int y) {
    const CVisualModel* model = entity.GetModel();
    return model && model->HitTest(&entity, x, y);
}

void LayoutChild(CVisualEntity& entity, CDC* dc) {
    if (const CVisualModel* model = entity.GetModel())
        model->Layout(&entity, dc);
}

void DrawChild(CVisualEntity& entity, CDC* dc) {
    if (const CVisualModel* model = entity.GetModel())
        model->Draw(&entity, dc);
}

// Moves the rectangle without resizing it: (5,5,25,30) placed at (20,0) becomes (20,0,40,25).
void PlaceAt(CVisualEntity& entity, int left, int top) {
    CRect rect = entity.GetLayoutRect();
    rect.OffsetRect(left - rect.left, top - rect.top);
    entity.SetLayoutRect(rect);
}

// Used where the size is imposed by the network instead of computed by the child's own Layout, so
// the display rectangle must be refreshed by hand.
void SetRect(const CVisualModel& model, CVisualEntity& entity, const CRect& rect) {
    entity.SetLayoutRect(rect);
    model.UpdateDisplayRect(&entity);
}

// Makes the child the network's active child, selects it and passes it the button-down or double-click.
void Activate(CNetwork& network, CVisualEntity& child, QWidget* view, unsigned flags, int x, int y, bool doubleClick) {
    network.SetActiveChild(&child);
    child.Select();
    if (const CVisualModel* model = child.GetModel()) {
        if (doubleClick)
            model->OnLButtonDblClk(&child, view, flags, x, y);
        else
            model->OnLButtonDown(&child, view, flags, x, y);
    }
}

CNetwork* AsNetwork(CVisualEntity* entity) {
    return dynamic_cast<CNetwork*>(entity);
}

CLogicProg* UnitOf(CNetwork& network) {
    return dynamic_cast<CLogicProg*>(network.GetParent());
}

// Pasting onto a whole network is offered only when the clipboard carries one of the two network
// formats.
bool ClipboardOffersNetworks() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data &&
           (data->hasFormat(NetworkClipboard::kNetworkFormat) || data->hasFormat(NetworkClipboard::kNetworkListFormat));
}

} // namespace

bool CNetworkModel::IsWholeNetworkSelected(CNetwork& network) {
    return network.GetActiveChild() == &network.GetControl();
}

void CNetworkModel::Layout(CVisualEntity* entity, CDC* dc) const {
    CNetwork* network = AsNetwork(entity);
    if (!network)
        return;
    CNetworkControl& control = network->GetControl();
    CTextBox& label = network->GetNumberLabel();
    CTextBox& title = network->GetTitle();
    CTextBox& comment = network->GetComment();
    CLadderDiagram& diagram = network->GetDiagram();

    // Order matters: each child is placed at the right of the one before, so the handle and label
    // must be laid out before their right edges are read.
    PlaceAt(control, 0, 0);
    LayoutChild(control, dc);
    PlaceAt(label, control.GetLayoutRect().right, 0);
    LayoutChild(label, dc);
    PlaceAt(title, label.GetLayoutRect().right, 0);
    LayoutChild(title, dc);
    // A hidden title is still laid out, because its bottom fixes where the comment and diagram
    // start.
    if (!Shows(CProgEditorOption::ShowNetworkTitles))
        UpdateDisplayRect(&title);

    CRect rect = network->GetLayoutRect();
    CRect controlRect = control.GetLayoutRect();
    // Collapsed: the network ends kBelowTitle below the title. With the title's bottom at 18, the
    // network is 23 high and the handle 18 high.
    if (!control.IsExpanded()) {
        rect.bottom = rect.top + title.GetLayoutRect().bottom + kBelowTitle;
        rect.right = rect.left + title.GetLayoutRect().right + kControlWidth;
        controlRect.bottom = title.GetLayoutRect().bottom;
        SetRect(*this, control, controlRect);
        SetRect(*this, *network, rect);
        // Left set: a collapsed network is laid out on every unit layout.
        return;
    }
    // The comment is indented 2 past the handle.
    const int commentLeft = controlRect.right + 2;
    const int commentTop = title.GetLayoutRect().bottom + kBelowTitle;
    PlaceAt(comment, commentLeft, commentTop);
    // Hidden comments get an empty rectangle at their place, so the diagram starts right at
    // commentTop: with the title's bottom at 18, both the comment and the diagram start at 23.
    if (Shows(CProgEditorOption::ShowNetworkComments))
        LayoutChild(comment, dc);
    else
        SetRect(*this, comment, CRect(commentLeft, commentTop, commentLeft, commentTop));
    PlaceAt(diagram, controlRect.right, comment.GetLayoutRect().bottom);
    LayoutChild(diagram, dc);
    // The diagram is the lowest child, so its bottom gives the network's height. The handle is
    // stretched to the same bottom so it spans the whole network.
    rect.bottom = rect.top + diagram.GetLayoutRect().bottom;
    rect.right = rect.left + diagram.GetLayoutRect().right + kControlWidth;
    controlRect.bottom = diagram.GetLayoutRect().bottom;
    SetRect(*this, control, controlRect);
    SetRect(*this, *network, rect);
    // The flag is cleared only on this expanded path; the collapsed path returns earlier and keeps
    // it set.
    network->SetNeedsLayout(false);
}

// A cached height is reused only when the comment box's width and height also match. Otherwise the
// comment is measured again and the entry for that text is replaced. Returns 0 without a host, and
// nothing is cached then.
int CNetworkModel::CommentHeights::Of(const CTextBox& comment, CDC& dc) {
    const LadderHost* host = GetLadderHost();
    if (!host)
        return 0;
    const auto found = m_byText.constFind(comment.GetText());
    if (found != m_byText.constEnd() && found->width == comment.GetWidth() && found->height == comment.GetHeight())
        return found->laidOutHeight;
    const int height = host->GetModelCollection().GetTextBoxModel().LaidOutHeight(comment, dc);
    m_byText.insert(comment.GetText(), {comment.GetWidth(), comment.GetHeight(), height});
    return height;
}

// Starts from the laid-out rectangle with a comment height of 0. Collapsed networks, or any
// network without a host, keep that.
NetworkExtent CNetworkModel::LaidOutExtent(CNetwork& network, CDC& dc, quint32 generation) const {
    const CRect& rect = network.GetLayoutRect();
    NetworkExtent extent{rect.Width(), rect.Height(), rect.Height(), 0, generation};
    const LadderHost* host = GetLadderHost();
    if (!network.IsExpanded() || !host)
        return extent;
    // Shown comments are part of the laid-out height, so they are split off: height 120 with a
    // 30-high comment leaves a bare height of 90.
    if (Shows(CProgEditorOption::ShowNetworkComments)) {
        extent.commentHeight = network.GetComment().GetLayoutRect().Height();
        extent.bareHeight -= extent.commentHeight;
    } else {
        // Hidden comments are measured anyway, so StackedHeight can add them back once comments
        // are shown.
        extent.commentHeight = host->GetModelCollection().GetTextBoxModel().LaidOutHeight(network.GetComment(), dc);
    }
    return extent;
}

NetworkExtent CNetworkModel::ShapeExtent(CNetwork& network, int diagramHeight, CDC& dc,
                                         CommentHeights& comments) const {
    // Without a host the extent stays default-constructed.
    NetworkExtent extent;
    const LadderHost* host = GetLadderHost();
    if (!host)
        return extent;
    // The title stands at the top; the comment (or nothing) under it, and the diagram under that.
    extent.bareHeight =
        host->GetModelCollection().GetTextBoxModel().LaidOutHeight(network.GetTitle(), dc) + kBelowTitle;
    // A collapsed network keeps just the title and the gap, with a comment height of 0. Expanded:
    // a title 18 high and a diagram 60 high give a bare height of 83, and a 30-high comment shown
    // makes the height 113.
    if (network.IsExpanded()) {
        extent.bareHeight += diagramHeight;
        extent.commentHeight = comments.Of(network.GetComment(), dc);
    }
    extent.height = StackedHeight(extent);
    return extent;
}

int CNetworkModel::StackedHeight(const NetworkExtent& extent) {
    return extent.bareHeight + (Shows(CProgEditorOption::ShowNetworkComments) ? extent.commentHeight : 0);
}

void CNetworkModel::Draw(CVisualEntity* entity, CDC* dc) const {
    CNetwork* network = AsNetwork(entity);
    if (!network || !dc)
        return;
    // Colours fall back to a default-constructed option when no editor option exists.
    const CProgEditorOption* option = GetEditorOption();
    const CProgEditorOption defaults;
    const CProgEditorOption& colours = option ? *option : defaults;
    const CRect& display = network->GetDisplayRect();
    // Children draw in network-relative coordinates. The previous origin is kept and restored
    // before the highlight, which is drawn in view coordinates.
    const CPoint origin = dc->OffsetWindowOrg(-display.left, -display.top);
    DrawChild(network->GetControl(), dc);
    DrawChild(network->GetNumberLabel(), dc);
    if (colours.displayFlags & CProgEditorOption::ShowNetworkTitles) {
        // Colours are pushed onto the title and comment on every draw, so option changes show at
        // the next paint.
        network->GetTitle().SetTextColor(colours.networkTitleColor);
        DrawChild(network->GetTitle(), dc);
    }
    // A collapsed network draws neither its comment nor its diagram.
    if (network->GetControl().IsExpanded()) {
        network->GetComment().SetTextColor(colours.networkCommentColor);
        DrawChild(network->GetComment(), dc);
        DrawChild(network->GetDiagram(), dc);
    }
    dc->SetWindowOrg(origin);
    dc->SetBkMode(BkMode::Transparent);
    // Highlighted when the network is part of a multiple selection or its handle is selected, that
    // is, when the whole network is selected.
    if (network->GetSelectState() == CVisualEntity::MultiSelected ||
        network->GetControl().GetSelectState() == CVisualEntity::Selected) {
        if (QPainter* painter = dc->GetPainter())
            DrawHighlightRect(*painter, display.left, display.top, display.right, display.bottom);
    }
}

void CNetworkModel::OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    CNetwork* network = AsNetwork(entity);
    // Points outside the network are ignored. Inside, x and y are made relative to the network
    // before the children are tested.
    if (!network || !network->GetDisplayRect().PtInRect(CPoint(x, y)))
        return;
    x -= network->GetDisplayRect().left;
    y -= network->GetDisplayRect().top;
    // The handle is passed the click directly rather than through Activate: its own model decides
    // between toggling and selecting the network.
    if (Hits(network->GetControl(), x, y))
        network->GetControl().GetModel()->OnLButtonDown(&network->GetControl(), view, flags, x, y);
    // Title and comment take clicks only while their display flags show them.
    if (Shows(CProgEditorOption::ShowNetworkTitles) && Hits(network->GetTitle(), x, y))
        Activate(*network, network->GetTitle(), view, flags, x, y, false);
    if (Shows(CProgEditorOption::ShowNetworkComments) && Hits(network->GetComment(), x, y))
        Activate(*network, network->GetComment(), view, flags, x, y, false);
    if (Hits(network->GetDiagram(), x, y))
        Activate(*network, network->GetDiagram(), view, flags, x, y, false);
}

void CNetworkModel::OnLButtonDblClk(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    CNetwork* network = AsNetwork(entity);
    if (!network || !network->GetDisplayRect().PtInRect(CPoint(x, y)))
        return;
    x -= network->GetDisplayRect().left;
    y -= network->GetDisplayRect().top;
    // The label stands right of the handle, outside its toggle square, so passing the point to the
    // handle's button-down selects the whole network rather than toggling it.
    if (Hits(network->GetNumberLabel(), x, y)) {
        if (const CVisualModel* model = network->GetControl().GetModel())
            model->OnLButtonDown(&network->GetControl(), view, flags, x, y);
    }
    for (CVisualEntity* child :
         {static_cast<CVisualEntity*>(&network->GetTitle()), static_cast<CVisualEntity*>(&network->GetComment()),
          static_cast<CVisualEntity*>(&network->GetDiagram())}) {
        if (Hits(*child, x, y))
            Activate(*network, *child, view, flags, x, y, true);
    }
}

void CNetworkModel::OnLButtonUp(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    CNetwork* network = AsNetwork(entity);
    if (!network || !network->GetDisplayRect().PtInRect(CPoint(x, y)))
        return;
    // Button-up and mouse moves go only to the active child chosen at button-down, in
    // network-relative coordinates, and only while the point is inside the network.
    if (CVisualEntity* child = network->GetActiveChild(); child && child->GetModel())
        child->GetModel()->OnLButtonUp(child, view, flags, x - network->GetDisplayRect().left,
                                       y - network->GetDisplayRect().top);
}

void CNetworkModel::OnMouseMove(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const {
    CNetwork* network = AsNetwork(entity);
    if (!network || !network->GetDisplayRect().PtInRect(CPoint(x, y)))
        return;
    if (CVisualEntity* child = network->GetActiveChild(); child && child->GetModel())
        child->GetModel()->OnMouseMove(child, view, flags, x - network->GetDisplayRect().left,
                                       y - network->GetDisplayRect().top);
}

bool CNetworkModel::OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const {
    CNetwork* network = AsNetwork(entity);
    if (!network)
        return false;
    CLogicProg* unit = UnitOf(*network);
    // Delete, cut, copy and paste act on the network only when it is selected as a whole and sits
    // in a unit. Otherwise they break out of the switch to the base model's handling.
    const bool whole = IsWholeNetworkSelected(*network) && unit;
    switch (code) {
    case EditCommand::Delete:
        if (!whole)
            break;
        DeleteAndSelectNext(*network, *unit);
        return true;
    case EditCommand::Cut:
        if (!whole)
            break;
        Cut(*network, *unit);
        return false;
    case EditCommand::Copy:
        if (!whole)
            break;
        network->CopyToClipboard();
        return false;
    case EditCommand::Paste:
        if (!whole)
            break;
        Paste(*network, *unit);
        return false;
    // These always go to the base model.
    case EditCommand::InsertNode:
    case EditCommand::InsertParallelContact:
    case EditCommand::InsertParallelOutput:
    case EditCommand::TypeCharacter:
        break;
    // These two act without a whole-network selection; without a unit they do nothing but still
    // return true.
    case EditCommand::InsertNetworkBefore:
        if (unit)
            unit->InsertNetwork(network);
        return true;
    case EditCommand::DeleteNetworks:
        if (unit)
            DeleteAndSelectNext(*network, *unit);
        return true;
    // Both codes report handled while doing nothing.
    case EditCommand::Reserved1046:
    case EditCommand::Reserved1047:
        return true;
    // Drag codes go to DragOver, which passes them on to the diagram.
    case EditCommand::DragOver:
    case EditCommand::Drop:
        DragOver(*network, view, code, param);
        return false;
    default:
        return false;
    }
    return CVisualModel::OnCommand(network, view, code, param);
}

bool CNetworkModel::IsCommandEnabled(CVisualEntity* entity, int code) const {
    CNetwork* network = AsNetwork(entity);
    // Nothing is enabled while the network has no active child.
    if (!network || !network->GetActiveChild())
        return false;
    const bool whole = IsWholeNetworkSelected(*network);
    switch (code) {
    case EditCommand::Delete:
    case EditCommand::Cut:
    case EditCommand::Copy:
        return whole || CVisualModel::IsCommandEnabled(network, code);
    case EditCommand::Paste:
        // For a whole network, Paste depends on the clipboard holding networks.
        return whole ? ClipboardOffersNetworks() : CVisualModel::IsCommandEnabled(network, code);
    case EditCommand::InsertNode:
    case EditCommand::InsertParallelContact:
    case EditCommand::InsertParallelOutput:
    case EditCommand::TypeCharacter:
        return CVisualModel::IsCommandEnabled(network, code);
    case EditCommand::InsertNetworkBefore:
    case EditCommand::DeleteNetworks:
        return whole;
    // AddNetwork is always enabled.
    case EditCommand::AddNetwork:
        return true;
    default:
        return false;
    }
}

bool CNetworkModel::DeleteRecorded(CNetwork& network, CLogicProg& unit, int nameId) {
    // The unit's only network goes straight to DeleteNetwork, with no undo record.
    if (unit.GetNetworkCount() <= 1)
        return unit.DeleteNetwork(&network);
    auto command = std::make_unique<CCmdDeleteNetwork>();
    command->SetName(PromptPort::LoadString(nameId));
    // The snapshot is taken before deletion. If it throws, the error is reported and the network
    // stays, so no record is left without a deletion.
    try {
        command->StoreNetworkSnapshot(unit, network);
    } catch (const std::exception& error) {
        ReportException(error);
        return false;
    }
    network.SetNeedsLayout(true);
    unit.RecordCommand(std::move(command));
    return unit.DeleteNetwork(&network);
}

void CNetworkModel::DeleteAndSelectNext(CNetwork& network, CLogicProg& unit) {
    if (!DeleteRecorded(network, unit, UnitStringId::DeleteGridNetwork))
        return;
    // After deletion, the unit's new active child, if it is a network, gets its handle selected,
    // so the next network is selected as a whole.
    if (CNetwork* next = AsNetwork(unit.GetActiveChild())) {
        next->SetActiveChild(&next->GetControl());
        next->GetControl().Select();
    }
}

void CNetworkModel::Cut(CNetwork& network, CLogicProg& unit) {
    // The clipboard copy is made first and stays even if the deletion is refused or fails.
    network.CopyToClipboard();
    DeleteRecorded(network, unit, UnitStringId::CutNetworks);
}

void CNetworkModel::Paste(CNetwork& network, CLogicProg& unit) {
    std::unique_ptr<CNetwork> pasted = CNetwork::PasteFromClipboard();
    if (!pasted)
        return;
    // Network numbers start at 1, so the pasted network takes the selected one's index and pushes
    // it down: with network 3 selected it is inserted at index 2.
    const qsizetype index = unit.GetNetworkNumber(&network) - 1;
    CNetwork* inserted = unit.InsertNetworkAt(index, std::move(pasted));
    inserted->SetNeedsLayout(true);
    auto command = std::make_unique<CCmdInsertNetwork>();
    command->SetName(PromptPort::LoadString(UnitStringId::PasteNetworks));
    try {
        command->StoreNetworkSnapshot(unit, *inserted);
    } catch (const std::exception& error) {
        unit.TakeNetworkAt(index);
        ReportException(error);
        return;
    }
    unit.RecordCommand(std::move(command));
}

void CNetworkModel::DragOver(CNetwork& network, QWidget* view, int code, const EditCommandParam& param) {
    // Only a non-null drag object in the parameter is handled.
    auto* const* record = std::get_if<CDragDropDataObject*>(&param);
    if (!record || !*record)
        return;
    CDragDropDataObject& drag = **record;
    const CRect& display = network.GetDisplayRect();
    if (!display.PtInRect(CPoint(drag.GetX(), drag.GetY())))
        return;
    // The drag object's own point is made network-relative, so the diagram's OnCommand below
    // receives relative coordinates.
    drag.SetPoint(drag.GetX() - display.left, drag.GetY() - display.top);
    const int x = drag.GetX();
    const int y = drag.GetY();
    // Handle, title and comment are selected only while dragging over, never on drop. The diagram
    // takes both codes.
    if (code == EditCommand::DragOver) {
        for (CVisualEntity* child :
             {static_cast<CVisualEntity*>(&network.GetControl()), static_cast<CVisualEntity*>(&network.GetTitle()),
              static_cast<CVisualEntity*>(&network.GetComment())}) {
            if (Hits(*child, x, y)) {
                network.SetActiveChild(child);
                child->Select();
            }
        }
    }
    CLadderDiagram& diagram = network.GetDiagram();
    if (Hits(diagram, x, y)) {
        network.SetActiveChild(&diagram);
        diagram.Select();
        diagram.GetModel()->OnCommand(&diagram, view, code, param);
    }
}
