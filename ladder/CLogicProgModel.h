#pragma once
#include "ladder/CVisualModel.h"
#include "platform/Geometry.h"

#include <QtGlobal>

class CLogicProg;

// The behaviour of a program unit: stacks its title and networks, draws the visible ones with the parallel-link
// curve and the rubber band, selects networks with the rubber band and runs the commands on the selected
// networks; everything else goes down the chain of active children. Networks are laid out in list order as they
// are needed, and the unit counts those not laid out yet at the mean height of the others: a view lays out the
// rest a few at a time when it is idle (LayOutMore).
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
    // Lays out what the device context's clip box shows, as LayOut does.
    void Layout(CVisualEntity* entity, CDC* dc) const override;
    // Lays out the title, the networks marked since the last pass and the networks not laid out yet up to those
    // that meet `needed`, the active network and the network at index `through` (with a view's height more below
    // them); places the networks that meet `needed`, the active network and the one at `through`. A network is laid out
    // again only when it was marked: the others keep their size and move by the sizes in front of them.
    void LayOut(CLogicProg& unit, CDC* dc, const CRect& needed, qsizetype through = -1) const;
    // Lays out up to `count` more networks after those laid out; true while networks are left. Nothing is laid
    // out while the unit waits for a pass of LayOut.
    bool LayOutMore(CLogicProg& unit, CDC* dc, qsizetype count) const;
    bool OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const override;
    bool IsCommandEnabled(CVisualEntity* entity, int code) const override;

    // Puts every network in the selection; a single network is selected as a whole instead.
    static void SelectAll(CLogicProg& unit);

private:
    void LayOutTitle(CLogicProg& unit, CDC* dc) const;
    // Lays the network at `index` out where the unit places it and keeps its size.
    void LayOutNetwork(CLogicProg& unit, qsizetype index, CDC* dc) const;
    // Lays out the network after the laid-out ones.
    void LayOutNext(CLogicProg& unit, CDC* dc) const;
    // The union of the title and the stacked networks, with the right margin.
    void SetUnitRect(CLogicProg& unit) const;
    static void DrawLinkCurve(CLogicProg& unit, CDC& dc);
    static void StoreMousePoint(CLogicProg& unit, int x, int y);
    // Deletes (and for a cut, first copies) the selected networks with one undo record of those that go.
    static void DeleteSelected(CLogicProg& unit, int operation);
    // Drag-over and drop: the title or the first network hit takes it; false when neither is hit.
    static bool Drag(CLogicProg& unit, QWidget* view, int code, const EditCommandParam& param);
};
