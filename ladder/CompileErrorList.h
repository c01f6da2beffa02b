#pragma once
#include <QString>

#include <vector>

// A place where a build found an error in a ladder program, named so that it can be found again in the project
// the user edits, whatever the build read: the program unit's name, the network's number (from 1) and the
// node's position in the network's node list (-1 for none).
struct CompileErrorPlace {
    QString unit;
    int network = 0;
    int node = -1;

    bool operator==(const CompileErrorPlace&) const = default;
};

// The project's compile-error places, one per error line of the ladder stage of a build, in the order the build
// found them. A build fills the list of its own copy of the project; the open project's list takes them over on
// the GUI thread when the build ends.
class CompileErrorList {
public:
    void Append(const CompileErrorPlace& place) { m_places.push_back(place); }
    void RemoveAll() { m_places.clear(); }
    void Assign(std::vector<CompileErrorPlace> places) { m_places = std::move(places); }
    int GetCount() const { return int(m_places.size()); }
    // A copy of the place at `index`; an empty place outside the list.
    CompileErrorPlace GetAt(int index) const;
    const std::vector<CompileErrorPlace>& GetAll() const { return m_places; }

private:
    std::vector<CompileErrorPlace> m_places;
};
