#pragma once
#include "ladder/CVisualModel.h"
#include "platform/Geometry.h"

#include <QtGlobal>

class CLogicProg;
class CNetwork;

// The behaviour of a program unit: stacks its title and networks, draws the visible ones with the parallel-link
// curve and the rubber band, selects networks with the rubber band and runs the commands on the selected
// networks; everything else goes down the chain of active children. The first layout gives every network its
// height from its shape, without laying it out, so the unit has its whole size at once; networks are laid out
// whole as they come into sight, and the others one after another while a view is idle (LayOutMore). Only the
// networks around what a view shows, and the selected ones, keep the layout of their parts.
class CLogicProgModel : public CVisualModel {
public:
    // Networks below the title start this far under it.
    static constexpr int kTitleGap = 2;
    // Added to the right of the unit's rectangle.
    static constexpr int kRightMargin = 1000;

    void OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void OnLButtonDblClk(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void OnLButtonUp(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void OnMouseMove(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void Draw(CVisualEntity* entity, CDC* dc) const override;
    // Lays out what the device context's clip box shows, as LayOutUnit and LayOut do.
    void Layout(CVisualEntity* entity, CDC* dc) const override;
    // What a layout does for the whole unit: lays out the title; sizes every network of a unit not sized yet; and,
    // when the layout of the whole unit changed (its needs-layout flag, or one of the inputs the layout reads, see
    // LayoutInputs), stacks every network again for the display flags and makes it due to be laid out again. True when
    // the networks moved as a whole: they were stacked again or the title's height changed.
    bool LayOutUnit(CLogicProg& unit, CDC& dc) const;
    // Whether a view showing the unit shows a layout out of date: one of the inputs changed since the last
    // layout, or the unit or some of its networks were marked for layout since. The next LayOutUnit and LayOut
    // bring it up to date.
    static bool IsLayoutDue(const CLogicProg& unit);
    // Lays out the networks marked since the last pass and, where their layout is not of this generation, the
    // networks that meet `needed`, the active network and the network at index `through`; places them. Networks
    // farther than `needed`'s height from it let go of their parts' layout unless selected or active.
    void LayOut(CLogicProg& unit, CDC& dc, const CRect& needed, qsizetype through = -1) const;
    // Lays out up to `count` networks whose layout is of an older generation, from where the last call stopped;
    // they let go of it again as LayOut has them do around `needed`. True while such networks are left. Nothing is
    // laid out while the unit waits for a pass of LayOut.
    bool LayOutMore(CLogicProg& unit, CDC& dc, qsizetype count, const CRect& needed) const;
    bool OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const override;
    bool IsCommandEnabled(CVisualEntity* entity, int code) const override;

    // Puts every network in the selection; a single network is selected as a whole instead.
    static void SelectAll(CLogicProg& unit);

    // Moves the unit's document coordinates (LaidOutNetworks::Shift): the title and the networks that keep their
    // layout are placed again.
    void ShiftTo(CLogicProg& unit, qint64 shift) const;
    // The height of the title and the stacked networks, in the unit's own coordinates.
    static qint64 UnitHeight(const CLogicProg& unit);

private:
    void LayOutTitle(CLogicProg& unit, CDC& dc) const;
    // Puts the title, laid out at the unit's top, at the unit's top in document coordinates.
    void PlaceTitle(CLogicProg& unit) const;
    // Every network's extent from its shape.
    static void SizeNetworks(CLogicProg& unit, CDC& dc);
    // Lays the network at `index` out where the unit places it and keeps its extent.
    static void LayOutNetwork(CLogicProg& unit, qsizetype index, CDC& dc);
    // Lays the network at `index` out unless its layout is of this generation; places it.
    static CNetwork* PlaceLaidOut(CLogicProg& unit, qsizetype index, CDC& dc);
    // The held networks away from `needed` (and from `through`) that nothing selects let go of their layout.
    static void ReleaseAway(CLogicProg& unit, const CRect& needed, qsizetype through);
    // From the document's origin to the right of the title and the stacked networks, with the right margin, and
    // to their bottom (pinned for a unit taller than document coordinates reach).
    void SetUnitRect(CLogicProg& unit) const;
    static void DrawLinkCurve(CLogicProg& unit, CDC& dc);
    static void StoreMousePoint(CLogicProg& unit, int x, int y);
    // Deletes (and for a cut, first copies) the selected networks with one undo record of those that go.
    static void DeleteSelected(CLogicProg& unit, int operation);
    // Drag-over and drop: the title or the first network hit takes it; false when neither is hit.
    static bool Drag(CLogicProg& unit, QWidget* view, int code, const EditCommandParam& param);
};
