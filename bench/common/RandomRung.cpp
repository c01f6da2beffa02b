/*
 * Builds random rung trees by recursion: Series lays out inputs, sometimes grouping some into a
 * Parallel whose 2 or 3 paths are Series calls one level deeper, and Rung appends the output. One
 * seeded generator drives every choice.
 */
#include "bench/common/RandomRung.h"

#include "ladder/CParallelBranch.h"
#include "ladder/CSeriesBranch.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kMaxDepth = 3;
} // namespace

CLadderNode* RandomRung::Rung(int elements) {
    auto* rung = static_cast<CSeriesBranch*>(Series(elements - 1, 0, true));
    rung->AddMember(m_makeElement(true));
    return rung;
}

// A path that would be nothing but a parallel gets an input after it, as the editor makes such paths.
CLadderNode* RandomRung::Series(int elements, int depth, bool alwaysBranch) {
    std::vector<CLadderNode*> items;
    while (elements > 0) {
        // One chance in four, given depth to spare and at least two elements left, of a parallel
        // taking up to 2 to 6 of them.
        if (depth < kMaxDepth && elements >= 2 && Between(0, 3) == 0) {
            const int used = std::min(elements, Between(2, 6));
            items.push_back(Parallel(used, depth + 1));
            elements -= used;
        } else {
            items.push_back(m_makeElement(false));
            --elements;
        }
    }
    if (items.size() == 1 && items.front()->IsBranch())
        items.push_back(m_makeElement(false));
    if (items.size() == 1 && !alwaysBranch)
        return items.front();
    auto* series = new CSeriesBranch;
    for (CLadderNode* item : items)
        series->AddMember(item);
    return series;
}

CLadderNode* RandomRung::Parallel(int elements, int depth) {
    const int paths = std::min(elements, Between(2, 3));
    auto* parallel = new CParallelBranch;
    for (int path = 0; path < paths; ++path) {
        // Earlier paths leave at least one element for each later path; e.g. 5 elements over 3
        // paths lets the first path take 1 to 3.
        const int share = path + 1 == paths ? elements : Between(1, elements - (paths - path - 1));
        parallel->AddMember(Series(share, depth));
        elements -= share;
    }
    return parallel;
}
