#pragma once
#include "ladder/CVisualModel.h"

#include <functional>
#include <vector>

class CDragDropDataObject;
class CLadderDiagram;
class CLadderNode;

// The behaviour of a network's ladder diagram: the layout pass that places the rails, the branch tree and its
// link nodes, with outputs aligned to the right rail, the drawing of the rails and every node, and the editing
// that the mouse and the edit commands do, each change one undo step of the program unit.
class CLadderDiagramModel : public CVisualModel {
public:
    // The cursor resource shown while a parallel link can be dropped.
    static constexpr int kLinkCursorId = 106;

    // Mouse points are in the coordinates of the diagram's parent; points outside the diagram are ignored.
    // A press on a junction starts a parallel link, which the release on another junction (or on the right
    // rail) of its branch adds; a press elsewhere selects what it hits.
    void OnLButtonDown(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void OnMouseMove(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void OnLButtonUp(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    void OnLButtonDblClk(CVisualEntity* entity, QWidget* view, unsigned flags, int x, int y) const override;
    // The edit commands 1035 to 1054. False only for a null diagram and for a drop without valid
    // "LadderModel" data.
    bool OnCommand(CVisualEntity* entity, QWidget* view, int code, const EditCommandParam& param) const override;
    bool IsCommandEnabled(CVisualEntity* entity, int code) const override;

    // Drops the last pass's link nodes, rebuilds the branch tree, measures and places every node, then puts the
    // elements of the node list in reading order (top to bottom, then left to right).
    void Layout(CVisualEntity* entity, CDC* dc) const override;
    // The height Layout gives the diagram, worked out from the shape of its rung without laying it out.
    int LaidOutHeight(CLadderDiagram& diagram) const;
    // The rails, then the nodes in list order, the selected node again on top.
    void Draw(CVisualEntity* entity, CDC* dc) const override;
    // Brings the outputs that end at the junction of a laid-out diagram (and at the junctions left of it) to x;
    // the junction itself ends at x. True when an output moved.
    bool AlignToRightRail(CLadderNode* junction, int x, CDC* dc) const;

private:
    // The ends a link from the pressed junction to the target adds a path to, one step each; empty when the
    // link is not valid.
    static std::vector<CLadderNode*> LinkEnds(CLadderDiagram& diagram, CLadderNode* junction, CLadderNode* target);
    static void DeleteMultiSelection(CLadderDiagram& diagram);
    bool Drop(CLadderDiagram& diagram, QWidget* view, CDragDropDataObject* drop) const;
    // Runs an insertion as an undo step; once it is in, the view is painted and the new node's first operand
    // opened for editing.
    static void InsertAsStep(CLadderDiagram& diagram, QWidget* view, int nameStringId,
                             const std::function<bool()>& insert);
};
