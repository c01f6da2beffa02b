#pragma once
#include "ladder/CVisualModel.h"

class CLadderDiagram;
class CLadderNode;

// The behaviour of a network's ladder diagram: the layout pass that places the rails, the branch tree and its
// link nodes, with outputs aligned to the right rail, and the drawing of the rails and every node.
class CLadderDiagramModel : public CVisualModel {
public:
    // Drops the last pass's link nodes, rebuilds the branch tree, measures and places every node, then puts the
    // elements of the node list in reading order (top to bottom, then left to right).
    void Layout(CVisualEntity* entity, CDC* dc) const override;
    // The rails, then the nodes in list order, the selected node again on top.
    void Draw(CVisualEntity* entity, CDC* dc) const override;
    // Brings the outputs that end at the junction of a laid-out diagram (and at the junctions left of it) to x;
    // the junction itself ends at x. True when an output moved.
    bool AlignToRightRail(CLadderNode* junction, int x, CDC* dc) const;
};
