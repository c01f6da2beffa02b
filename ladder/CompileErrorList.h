#pragma once
#include "ladder/NetworkRef.h"

#include <QString>

#include <vector>

class NetworksAtCopy;

// A place where a build found an error in a ladder program, as the build names it in the project it read: the
// program unit's name, the network's number (from 1) and the node's position in the network's node list (-1 for
// none). In the open project's list it also follows the network itself through the user's later edits.
struct CompileErrorPlace {
    QString unit;
    int network = 0;
    int node = -1;
    // The open project's network; empty in the build's own list, and once the network is gone.
    NetworkRef followed;
};

// The project's compile-error places, one per error line of the ladder stage of a build, in the order the build
// found them. A build fills the list of its own copy of the project; the open project's list takes them over on
// the GUI thread when the build ends, each place following the network that stood at its number when the copy
// was taken.
class CompileErrorList {
public:
    void Append(const CompileErrorPlace& place) { m_places.push_back(place); }
    void RemoveAll() { m_places.clear(); }
    void TakeOver(std::vector<CompileErrorPlace> places, const NetworksAtCopy& networks);
    int GetCount() const { return int(m_places.size()); }
    // A copy of the place at `index`; an empty place outside the list.
    CompileErrorPlace GetAt(int index) const;
    const std::vector<CompileErrorPlace>& GetAll() const { return m_places; }

private:
    std::vector<CompileErrorPlace> m_places;
};
