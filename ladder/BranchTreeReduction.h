#pragma once
#include <QtGlobal>

class CLadderDiagram;
class CLadderNode;

// The series-parallel reduction: walks the diagram's graph from the left rail and folds the elements into
// series and parallel branches (parent the diagram). Answers the root: a branch, a single plain node, or null
// for an empty rung. A graph that does not reduce leaves several entries on the working list; the root is then
// the newest, the others are deleted, and `entriesLeft` (when given) says how many there were.
CLadderNode* BuildBranchTree(CLadderDiagram& diagram, qsizetype* entriesLeft = nullptr);

// The same reduction making no branch objects, for a check of the graph: the number of entries it leaves (1 for a
// graph that reduces, 0 for an empty rung), as BuildBranchTree's `entriesLeft`. `walkedAll` (when given) says
// whether the walk from the left rail reached every node and both rails from each of their left neighbours.
qsizetype CountReductionEntries(CLadderDiagram& diagram, bool* walkedAll = nullptr);
