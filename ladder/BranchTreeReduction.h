#pragma once
#include <QtGlobal>

class CLadderDiagram;
class CLadderNode;

// The series-parallel reduction: walks the diagram's graph from the left rail and folds the elements into
// series and parallel branches (parent the diagram). Answers the root: a branch, a single plain node, or null
// for an empty rung. A graph that does not reduce leaves several entries on the working list; the root is then
// the newest, the others are deleted, and `entriesLeft` (when given) says how many there were.
CLadderNode* BuildBranchTree(CLadderDiagram& diagram, qsizetype* entriesLeft = nullptr);

// What the entries of a reduction account for of the graph's links between neighbours: two for each element and
// two for each path of a parallel (from the split junction to its start, from its end to the merge junction),
// whether some junction starts or ends more than one path, and the end junctions of the newest entry.
struct ReducedLinks {
    qsizetype count = 0;
    bool pathJunctionShared = false;
    CLadderNode* left = nullptr;
    CLadderNode* right = nullptr;
};

// The same reduction making no branch objects, for a check of the graph: the number of entries it leaves (1 for a
// graph that reduces, 0 for an empty rung), as BuildBranchTree's `entriesLeft`. `walkedAll` (when given) says
// whether the walk from the left rail reached every node and both rails from each of their left neighbours;
// `links` (when given) what the entries account for.
qsizetype CountReductionEntries(CLadderDiagram& diagram, bool* walkedAll = nullptr, ReducedLinks* links = nullptr);
