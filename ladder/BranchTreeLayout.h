#pragma once

class CDC;
class CLadderNode;
class CVisualModel;

// Lays out a branch tree from its left junction, which is placed already: series members left to right,
// parallel paths stacked 30 below each other with their outputs aligned, and the link nodes (1001) of each
// parallel appended to the diagram. Plain nodes are laid out by their own models; `model` refreshes the
// display rectangles. The walk keeps its own stack, so a deeply nested rung cannot exhaust the call stack.
void LayoutBranchTree(const CVisualModel& model, CLadderNode* top, CDC* dc);

// The bottom of the layout rectangle that LayoutBranchTree gives the tree below `top` (a branch or a plain node)
// with its wire at y, worked out without laying anything out: the heights of a rung follow from its shape and its
// node types alone, never from its texts.
int BranchTreeBottom(const CLadderNode& top, int wireY);

// Lays out a node (or branch) through its own model; nothing for null.
void LayoutNode(CLadderNode* node, CDC* dc);
// Moves an output element d to the right: the junction before it ends d further right, and the element is laid
// out again, with the junction after it.
void ShiftOutput(const CVisualModel& model, CLadderNode& element, int d, CDC* dc);
