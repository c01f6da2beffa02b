#pragma once
#include "ladder/CVisualModel.h"

class CLogicProg;
class CNetwork;

// The behaviour of a network: places its handle, number label, title, comment and diagram, draws them, routes
// the mouse to them and runs the commands on the whole network (selected through its handle).
class CNetworkModel : public CVisualModel {
public:
    void OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void OnLButtonDblClk(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void OnLButtonUp(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void OnMouseMove(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void Draw(CVisualEntity* entity, CDC* dc) const override;
    void Layout(CVisualEntity* entity, CDC* dc) const override;
    bool OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const override;
    bool IsCommandEnabled(CVisualEntity* entity, int code) const override;

    // Whether the network is selected as a whole: its handle is its active child.
    static bool IsWholeNetworkSelected(CNetwork& network);

private:
    // Deletes the network with one undo record named `nameId`, unless it is the unit's only one (then the unit
    // refuses with its message and nothing is recorded). False when nothing was deleted.
    static bool DeleteRecorded(CNetwork& network, CLogicProg& unit, int nameId);
    static void DeleteAndSelectNext(CNetwork& network, CLogicProg& unit);
    static void Cut(CNetwork& network, CLogicProg& unit);
    static void Paste(CNetwork& network, CLogicProg& unit);
    static void DragOver(CNetwork& network, QWidget* view, int code, const EditCommandParam& param);
};
