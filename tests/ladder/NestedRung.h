#pragma once
#include <memory>

class CLadderDiagram;

// The graph of "LD [LD [ ... LD ... |LD]|LD]", made level by level: at each level a contact, then a split
// whose first path holds the next level and whose second path a contact, and a merge after both. The nodes are
// linked only: no operands, no connection points and no branch tree. Seven nodes a level.
std::unique_ptr<CLadderDiagram> NestedRung(int levels);
