#pragma once
#include <mutex>

// During a build the compile thread walks the ladder model while the GUI thread may lay out networks it shows,
// and layout drops a diagram's temporary nodes and rebuilds its branch tree. Both take turns through this lock:
// the compile thread holds it for one network's walk, the GUI for one diagram's layout. Recursive, as the walk
// of a network for C holds it around the walk for IL.
std::recursive_mutex& BuildWalkLock();
