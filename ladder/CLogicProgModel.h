#pragma once
#include "ladder/CVisualModel.h"

class CLogicProg;

// The behaviour of a program unit: stacks its title and networks, draws the visible ones with the parallel-link
// curve and the rubber band, selects networks with the rubber band and runs the commands on the selected
// networks; everything else goes down the chain of active children.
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
    // Networks that kept their place, number and layout since the last pass are not touched again.
    void Layout(CVisualEntity* entity, CDC* dc) const override;
    bool OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const override;
    bool IsCommandEnabled(CVisualEntity* entity, int code) const override;

    // Empties the unit's rubber-band selection: its selected networks and every diagram's selected nodes.
    static void ClearMultiSelection(CLogicProg& unit);
    // Puts every network in the selection; a single network is selected as a whole instead.
    static void SelectAll(CLogicProg& unit);

private:
    // Stacks the networks from the first changed place on, laying out those marked for it.
    void PlaceNetworks(CLogicProg& unit, bool unitNeedsLayout, CDC* dc) const;
    static void DrawLinkCurve(CLogicProg& unit, CDC& dc);
    static void StoreMousePoint(CLogicProg& unit, int x, int y);
    // Deletes (and for a cut, first copies) the selected networks with one undo record of those that go.
    static void DeleteSelected(CLogicProg& unit, int operation);
    // Drag-over and drop: the title or the first network hit takes it; false when neither is hit.
    static bool Drag(CLogicProg& unit, QWidget* view, int code, const EditCommandParam& param);
};
