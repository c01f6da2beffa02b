#pragma once
#include "ladder/CLocateInfoNode.h"

#include <mutex>
#include <vector>

// The project's compile-error locations, one per error line of the ladder stage of a build, in the order the
// build found them. The compile thread appends while the output window may read, so every call takes the
// list's lock for its own short moment.
class CompileErrorList {
public:
    void Append(const CLocateInfoNode& record);
    void RemoveAll();
    int GetCount() const;
    // A copy of the record at `index`; an empty record outside the list.
    CLocateInfoNode GetAt(int index) const;

private:
    mutable std::mutex m_mutex;
    std::vector<CLocateInfoNode> m_records;
};
