// The layout of a program unit (CLogicProgModel): its size, the networks in sight and the rest while idle.
#include "config/model/CProgEditorOption.h"
#include "ladder/CLadderDiagramModel.h"
#include "ladder/CLogicProg.h"
#include "ladder/CLogicProgModel.h"
#include "ladder/CModelCollection.h"
#include "ladder/CNetworkModel.h"
#include "ladder/LadderHost.h"
#include "platform/DeviceContext.h"
#include "platform/ProjectArena.h"
#include "platform/RunAtOnce.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <algorithm>
#include <vector>

namespace {

CLogicProg* AsUnit(CVisualEntity* entity) {
    return dynamic_cast<CLogicProg*>(entity);
}

// Without an editor option, the title setting comes from a default-constructed option's display
// flags.
bool ShowsProgramTitle() {
    const CProgEditorOption* option = GetEditorOption();
    return ((option ? option->displayFlags : CProgEditorOption().displayFlags) &
            CProgEditorOption::ShowProgramTitles) != 0;
}

// Null without a ladder host; LayOutNetwork then lays nothing out.
const CNetworkModel* NetworkModel() {
    const LadderHost* host = GetLadderHost();
    return host ? &host->GetModelCollection().GetNetworkModel() : nullptr;
}

// Below this many networks a part costs more to start than it saves.
constexpr std::size_t kNetworksPerPart = 1024;

// The heights of the networks' diagrams from their rungs' shapes, worked out in parts at once over the cores: a
// part reads its own rungs and the node models alone, and the caller waits.
std::vector<int> DiagramHeights(const CLogicProg& unit, const CLadderDiagramModel& model) {
    // The diagram pointers are gathered in network order first, so that each part can index them
    // and `heights` by position.
    std::vector<CLadderDiagram*> diagrams;
    diagrams.reserve(std::size_t(unit.GetNetworkCount()));
    for (CNetwork* network : unit.GetNetworks())
        diagrams.push_back(&network->GetDiagram());
    std::vector<int> heights(diagrams.size());
    const std::size_t parts = PartCount(diagrams.size(), kNetworksPerPart);
    // Each part reads and writes only its own range of slots, from PartStart of its index up to
    // PartStart of the next one, so no two parts write the same height; RunAtOnce returns once
    // every part is done.
    RunAtOnce(parts, [&](std::size_t part) {
        const std::size_t end = PartStart(diagrams.size(), part + 1, parts);
        for (std::size_t i = PartStart(diagrams.size(), part, parts); i < end; ++i)
            heights[i] = model.LaidOutHeight(*diagrams[i]);
    });
    return heights;
}

qsizetype ActiveIndex(const CLogicProg& unit) {
    // When the active child is not a network, the cast gives null and whatever IndexOf answers for
    // it goes on to PlaceLaidOut.
    return unit.GetNetworks().IndexOf(dynamic_cast<const CNetwork*>(unit.GetActiveChild()));
}

// The layout's blocks live with the project's and go with them.
ProjectArena* ProjectMemory() {
    const CProjectManager* document = GetProjectManager();
    return document ? document->GetArena() : nullptr;
}

// Whether the layout read other inputs than those in force: the whole unit is then due again.
bool InputsChanged(const CLogicProg& unit) {
    return unit.GetLaidOutNetworks().Inputs() != LayoutInputs::Current();
}

} // namespace

// The whole unit is brought up to date first, so that LayOut works from stacked heights and the
// title's origin; the clip box is the region needed.
void CLogicProgModel::Layout(CVisualEntity* entity, CDC* dc) const {
    CLogicProg* unit = AsUnit(entity);
    if (!unit || !dc)
        return;
    LayOutUnit(*unit, *dc);
    LayOut(*unit, *dc, dc->GetClipBox());
}

bool CLogicProgModel::LayOutUnit(CLogicProg& unit, CDC& dc) const {
    // While this scope lives, the layout's allocations go to the project's arena.
    const ProjectArena::Scope arena(ProjectMemory());
    LaidOutNetworks& laidOut = unit.GetLaidOutNetworks();
    // Taken before the title is laid out, so that a change in the title's height shows in the
    // result as moved networks.
    const CPoint origin = laidOut.Origin();
    bool restacked = false;
    // New inputs are recorded and force the whole unit due; this is what makes IsLayoutDue false
    // again after the pass.
    if (const LayoutInputs inputs = LayoutInputs::Current(); inputs != laidOut.Inputs()) {
        laidOut.SetInputs(inputs);
        unit.SetNeedsLayout(true);
    }
    // On first use every network is measured from its shape. Later, a due unit starts a new
    // generation so every network's layout counts as older, and heights are restacked from the
    // kept extents without laying anything out.
    if (!laidOut.IsSized()) {
        SizeNetworks(unit, dc);
    } else if (unit.NeedsLayout()) {
        // The heights follow from the extents kept: the widths and the parts' places are due again.
        laidOut.NextGeneration(unit.GetNetworkCount());
        unit.UpdateNetworkExtents(
            [](CNetwork&, NetworkExtent& extent) { extent.height = CNetworkModel::StackedHeight(extent); });
        restacked = true;
    }
    // The title comes after the networks because it sets the origin they stack under.
    LayOutTitle(unit, dc);
    unit.SetNeedsLayout(false);
    SetUnitRect(unit);
    return restacked || laidOut.Origin() != origin;
}

bool CLogicProgModel::IsLayoutDue(const CLogicProg& unit) {
    return unit.NeedsLayout() || unit.GetLaidOutNetworks().HasMarked() || InputsChanged(unit);
}

void CLogicProgModel::LayOut(CLogicProg& unit, CDC& dc, const CRect& needed, qsizetype through) const {
    const ProjectArena::Scope arena(ProjectMemory());
    if (!unit.GetLaidOutNetworks().IsSized())
        LayOutUnit(unit, dc);
    const NetworkSequence& networks = unit.GetNetworks();
    // Marked networks are laid out wherever they are, in or out of sight; TakeMarked empties the
    // marks.
    for (CNetwork* network : unit.GetLaidOutNetworks().TakeMarked())
        LayOutNetwork(unit, networks.IndexOf(network), dc);
    // Starting at the network under needed.top, each network is placed until one starts at or
    // below needed.bottom. That last one is still laid out and placed before the loop stops.
    if (!needed.IsRectEmpty()) {
        for (qsizetype i = networks.IndexAtOffset(unit.GetLaidOutNetworks().OffsetAt(needed.top));
             i < networks.GetCount(); ++i) {
            if (PlaceLaidOut(unit, i, dc)->GetLayoutRect().top >= needed.bottom)
                break;
        }
    }
    // The `through` network and the active one are laid out even when out of sight, so callers can
    // rely on their rectangles.
    PlaceLaidOut(unit, through, dc);
    PlaceLaidOut(unit, ActiveIndex(unit), dc);
    // Releasing comes after placing, so what was just laid out in sight is kept.
    ReleaseAway(unit, needed, through);
    // Runs again because newly laid-out networks may have widened the unit.
    SetUnitRect(unit);
}

bool CLogicProgModel::LayOutMore(CLogicProg& unit, CDC& dc, qsizetype count, const CRect& needed) const {
    const ProjectArena::Scope arena(ProjectMemory());
    LaidOutNetworks& laidOut = unit.GetLaidOutNetworks();
    // Idle work waits for a full pass; otherwise it would lay networks out against stale heights
    // or inputs.
    if (unit.NeedsLayout() || !laidOut.IsSized() || InputsChanged(unit))
        return false; // the next full pass comes first
    const NetworkSequence& networks = unit.GetNetworks();
    for (; count > 0 && laidOut.OlderCount() > 0; --count) {
        // The search goes from the cursor to the end, then wraps once to index 0, so networks
        // before the cursor are still reached. Moving the cursor past the one just laid out lets
        // the next call carry on from there.
        qsizetype next = networks.NextOtherGeneration(laidOut.IdleCursor(), laidOut.Generation());
        if (next < 0)
            next = networks.NextOtherGeneration(0, laidOut.Generation());
        if (next < 0)
            break;
        LayOutNetwork(unit, next, dc);
        laidOut.SetIdleCursor(next + 1);
    }
    // With `through` at -1, only the window around `needed` and selected networks keep their
    // layout.
    ReleaseAway(unit, needed, -1);
    SetUnitRect(unit);
    return laidOut.OlderCount() > 0;
}

void CLogicProgModel::SizeNetworks(CLogicProg& unit, CDC& dc) {
    const LadderHost* host = GetLadderHost();
    if (!host)
        return;
    const CNetworkModel& model = host->GetModelCollection().GetNetworkModel();
    // The diagram heights are computed in parallel first. The serial pass then shares one
    // comment-height cache across all networks.
    const std::vector<int> diagramHeights = DiagramHeights(unit, host->GetModelCollection().GetLadderDiagramModel());
    CNetworkModel::CommentHeights comments;
    std::size_t next = 0;
    unit.UpdateNetworkExtents([&](CNetwork& network, NetworkExtent& extent) {
        // `next` indexes the heights in visiting order, which must match the order GetNetworks
        // lists them.
        extent = model.ShapeExtent(network, diagramHeights[next++], dc, comments);
    });
    unit.GetLaidOutNetworks().Sized(unit.GetNetworkCount());
}

void CLogicProgModel::LayOutTitle(CLogicProg& unit, CDC& dc) const {
    CTextBox& title = unit.GetTitle();
    CRect titleRect = title.GetLayoutRect();
    // Moved to (0, 0) in the unit's own coordinates, so the title lays out at the unit's top. A
    // hidden title becomes empty.
    titleRect.OffsetRect(-titleRect.left, -titleRect.top);
    title.SetLayoutRect(titleRect);
    if (ShowsProgramTitle()) {
        if (const CVisualModel* model = title.GetModel())
            model->Layout(&title, &dc);
    } else {
        title.SetLayoutRect(CRect(0, 0, 0, 0));
    }
    const CRect& placed = title.GetLayoutRect();
    // Networks start kTitleGap below the title. For example, a title 20 high gives an origin y of
    // 22; a hidden title gives 2.
    unit.GetLaidOutNetworks().SetOrigin(CPoint(placed.left, placed.bottom + kTitleGap));
    PlaceTitle(unit);
}

void CLogicProgModel::PlaceTitle(CLogicProg& unit) const {
    CTextBox& title = unit.GetTitle();
    CRect rect = title.GetLayoutRect();
    // The unit's top converted to document coordinates; the title keeps its laid-out height and
    // horizontal span.
    const int top = unit.GetLaidOutNetworks().ToDocument(0);
    title.SetLayoutRect(CRect(rect.left, top, rect.right, top + rect.Height()));
    UpdateDisplayRect(&title);
}

void CLogicProgModel::LayOutNetwork(CLogicProg& unit, qsizetype index, CDC& dc) {
    CNetwork* network = unit.GetNetworkAt(index);
    const CNetworkModel* model = NetworkModel();
    if (!network || !model)
        return;
    // The number label is made before layout, so the network's layout has one to place.
    network->GetNumberLabel(); // numbered as it is placed
    // Placed first, so the layout happens at the network's place in the document.
    unit.PlaceNetwork(index);
    model->Layout(network, &dc);
    // The extent is tagged with the current generation, so PlaceLaidOut skips this network until
    // the next generation or mark.
    unit.SetNetworkExtent(index, model->LaidOutExtent(*network, dc, unit.GetLaidOutNetworks().Generation()));
    // Held, so that ReleaseAway can later drop its layout.
    unit.GetLaidOutNetworks().Hold(*network);
}

CNetwork* CLogicProgModel::PlaceLaidOut(CLogicProg& unit, qsizetype index, CDC& dc) {
    const CNetwork* network = unit.GetNetworkAt(index);
    if (!network)
        return nullptr;
    // A collapsed network keeps its mark: it is laid out on every pass that places it.
    if (network->NeedsLayout() ||
        unit.GetNetworks().ExtentAt(index).generation != unit.GetLaidOutNetworks().Generation())
        LayOutNetwork(unit, index, dc);
    return unit.PlaceNetwork(index);
}

void CLogicProgModel::ReleaseAway(CLogicProg& unit, const CRect& needed, qsizetype through) {
    // Kept: the networks within a view's height of what is needed, so that scrolling back and forth lays out
    // nothing again.
    const NetworkSequence& networks = unit.GetNetworks();
    const LaidOutNetworks& laidOut = unit.GetLaidOutNetworks();
    const int reach = needed.Height();
    // The kept window reaches one height of `needed` above and below it. For example, with needed
    // from 400 to 700 the reach is 300, and the networks from offset 100 to 1000 are kept. An
    // empty `needed` gives the range 0 to -1, which keeps none.
    const qsizetype first = needed.IsRectEmpty() ? 0 : networks.IndexAtOffset(laidOut.OffsetAt(needed.top) - reach);
    const qsizetype last = needed.IsRectEmpty() ? -1 : networks.IndexAtOffset(laidOut.OffsetAt(needed.bottom) + reach);
    // Copied before the loop because Release changes the held set.
    const std::vector<CNetwork*> held = unit.GetLaidOutNetworks().Held();
    for (CNetwork* network : held) {
        const qsizetype index = networks.IndexOf(network);
        if ((index >= first && index <= last) || index == through || unit.HoldsSelection(*network))
            continue;
        network->ReleaseLayout();
        unit.GetLaidOutNetworks().Release(*network);
    }
}

// An unchanged shift does nothing. Only held networks are placed again; released ones take the new
// shift when they are next laid out.
void CLogicProgModel::ShiftTo(CLogicProg& unit, qint64 shift) const {
    LaidOutNetworks& laidOut = unit.GetLaidOutNetworks();
    if (laidOut.Shift() == shift)
        return;
    laidOut.SetShift(shift);
    PlaceTitle(unit);
    for (CNetwork* network : laidOut.Held())
        unit.PlaceNetwork(unit.GetNetworks().IndexOf(network));
    SetUnitRect(unit);
}

qint64 CLogicProgModel::UnitHeight(const CLogicProg& unit) {
    const CRect& title = unit.GetTitle().GetLayoutRect(); // at the unit's top
    const qint64 networks = unit.GetNetworks().TotalHeight();
    // Never below 1. For example, a title 20 high, an origin y of 22 and networks totalling 600
    // give 622.
    return std::max({qint64(1), title.IsRectEmpty() ? 0 : qint64(title.Height()),
                     networks > 0 ? unit.GetLaidOutNetworks().Origin().y + networks : 0});
}

void CLogicProgModel::SetUnitRect(CLogicProg& unit) const {
    const NetworkSequence& networks = unit.GetNetworks();
    const CRect& title = unit.GetTitle().GetLayoutRect();
    // For example, a title whose right edge is at 300, an origin x of 0 and a widest network of
    // 800 give a right edge of 800, plus kRightMargin: 1800.
    int right = title.IsRectEmpty() ? 1 : std::max(1, title.right);
    // Networks known by their height alone have no width yet.
    if (networks.TotalHeight() > 0)
        right = std::max(right, unit.GetLaidOutNetworks().Origin().x + std::max(networks.MaxWidth(), 1));
    // Clamped to kPinned before narrowing to int.
    const int bottom = int(std::min(UnitHeight(unit), LaidOutNetworks::kPinned));
    unit.SetLayoutRect(CRect(0, 0, right + kRightMargin, bottom));
    UpdateDisplayRect(&unit);
}
