#pragma once
#include "ladder/CVisualModel.h"
#include "ladder/NetworkExtent.h"

#include <QHash>
#include <QString>

class CLogicProg;
class CNetwork;
class CTextBox;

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

    // The heights of network comments measured in one pass, by their texts: most networks share one.
    class CommentHeights {
    public:
        int Of(const CTextBox& comment, CDC& dc);

    private:
        struct Measured {
            int width;
            int height;
            int laidOutHeight;
        };
        QHash<QString, Measured> m_byText;
    };
    // What the unit stacks the network by once Layout has laid it out, of the given layout generation.
    NetworkExtent LaidOutExtent(CNetwork& network, CDC& dc, quint32 generation) const;
    // The heights Layout would give the network, worked out without laying it out: they follow from the height of
    // its diagram (see CLadderDiagramModel::LaidOutHeight), its title's and its comment's, never from the texts of
    // its rung. The width is not known.
    NetworkExtent ShapeExtent(CNetwork& network, int diagramHeight, CDC& dc, CommentHeights& comments) const;
    // The height of a network of that extent as the display flags show it.
    static int StackedHeight(const NetworkExtent& extent);

private:
    // Deletes the network with one undo record named `nameId`, unless it is the unit's only one (then the unit
    // refuses with its message and nothing is recorded). False when nothing was deleted.
    static bool DeleteRecorded(CNetwork& network, CLogicProg& unit, int nameId);
    static void DeleteAndSelectNext(CNetwork& network, CLogicProg& unit);
    static void Cut(CNetwork& network, CLogicProg& unit);
    static void Paste(CNetwork& network, CLogicProg& unit);
    static void DragOver(CNetwork& network, QWidget* view, int code, const EditCommandParam& param);
};
