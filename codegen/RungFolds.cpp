/*
 * Folds a unit's rung items into whole rungs over the parts of a RungPool. FoldSharedPrefixes
 * tries MergeItem on each item against the current rung. MergeItem picks a starting level from the
 * spine with FirstLevelToWalk, and Merge walks down from that level and rebuilds the levels it
 * passed bottom up. FoldStepBlocks joins items to a rung that starts with STL elements. Each merge
 * gets a number in m_merge, and the branches it builds carry that number as foldMade.
 */
#include "codegen/RungFolds.h"

namespace {

bool IsStl(const RungPart* part) {
    return part->IsElement() && static_cast<const RungElement*>(part)->stl;
}

bool IsRet(const RungPart* part) {
    return part->IsElement() && static_cast<const RungElement*>(part)->ret;
}

RungBranch* AsBranch(RungPart* part) {
    return static_cast<RungBranch*>(part);
}

} // namespace

std::vector<RungPart*> RungFolds::FoldSharedPrefixes(const std::vector<RungPart*>& items) {
    std::vector<RungPart*> finished;
    if (items.empty())
        return finished;
    m_itemsReached = false;
    ClearSpine();
    RungPart* current = items.front();
    for (size_t i = 1; i < items.size(); ++i) {
        if (RungPart* merged = MergeItem(current, items[i])) {
            current = merged;
            continue;
        }
        finished.push_back(current);
        current = items[i];
        // The spine described the closed rung; with the spine empty, the next merge walks the new
        // rung from the top.
        ClearSpine();
    }
    finished.push_back(current);
    return finished;
}

void RungFolds::ClearSpine() {
    m_spine.clear();
    m_passable = 0;
}

RungPart* RungFolds::MergeItem(RungPart* current, RungPart* item) {
    // Only a series can merge; an element or a parallel item closes the rung.
    if (!item->IsSeries())
        return nullptr;
    // Even a failed attempt takes a number, so foldMade == m_merge marks only this attempt's
    // branches.
    ++m_merge;
    RungBranch* newer = AsBranch(item);
    const RungView whole = newer->members;
    size_t level = 0;
    // The spine is used only when its top is this rung and no fold-made branch has gone into an
    // item's branch; otherwise level 0 walks from the top.
    if (!m_itemsReached && !m_spine.empty() && m_spine.front().branch == current)
        level = FirstLevelToWalk(RungPool::CommonBeginning(m_spineItem, whole));
    // Stored before Merge moves the item's start, so the next item is compared with this item's
    // full members.
    m_spineItem = whole;
    if (level == 0) {
        RungPart* merged = Merge(current, newer);
        if (merged)
            ExtendSpine(0, merged, 0);
        return merged;
    }
    // The levels above take what the item shares with the last one, as they did for that one.
    const Frame frame = m_spine[level];
    const Frame parent = m_spine[level - 1];
    // For example, offset 3 makes the item's fourth member the first one that Merge compares at
    // this level.
    newer->members.start += frame.offset;
    RungPart* merged = Merge(frame.branch, newer);
    // Under a series the frame is the parent's last member. A failed merge becomes a parallel of
    // that member and the item's rest, and a new part replaces the parent's last link.
    if (parent.branch->IsSeries()) {
        if (!merged) {
            RungBranch* paths = m_pool.NewParallel({frame.branch}, m_merge);
            AddAsPath(paths, newer);
            merged = paths;
        }
        if (merged != frame.branch)
            m_pool.ReplaceLast(parent.branch, merged);
        ExtendSpine(level, merged, frame.offset);
    } else if (merged) {
        if (merged != frame.branch)
            SetLastPath(parent.branch, merged);
        ExtendSpine(level, merged, frame.offset);
    } else {
        // Nothing is shared at this level, so the item's rest becomes another path of the parent
        // and the spine is rebuilt from there.
        AddAsPath(parent.branch, newer);
        ExtendSpine(level - 1, parent.branch, parent.offset);
    }
    return current;
}

size_t RungFolds::FirstLevelToWalk(CommonStart shared) const {
    // A level is passed as the last item passed it while the item's members that the levels below it take are
    // ones it shares with the last item: the levels' offsets only grow, so that is a run from the top.
    size_t level = 0;
    // Binary search for the deepest level up to m_passable whose offset does not exceed the shared
    // length; e.g. offsets 0, 2, 5, all passable, with 3 shared give level 1.
    for (size_t past = m_passable; level < past;) {
        const size_t middle = (level + past) / 2;
        if (m_spine[middle + 1].offset <= shared.length)
            level = middle + 1;
        else
            past = middle;
    }
    // The series level that takes exactly the shared members goes on into its last member only when the item's
    // next member is another.
    const size_t parallels = level > 0 && m_spine[level - 1].branch->IsParallel() ? 1 : 0;
    // For example, level 2 under a parallel at level 1 gives series 0. It is chosen when
    // spine[1].offset equals the shared length and the item's next member is series 0's last
    // member.
    if (level > parallels) {
        const size_t series = level - parallels - 1;
        if (m_spine[series + 1].offset == shared.length && shared.secondNext &&
            shared.secondNext->member == m_spine[series].branch->members.Last())
            level = series;
    }
    return level;
}

bool RungFolds::Passable(const Frame& frame) {
    return frame.descends && frame.branch->foldMade && (frame.followsItem || frame.branch->IsParallel());
}

void RungFolds::ExtendSpine(size_t from, RungPart* top, uint32_t offset) {
    m_spine.resize(from);
    for (RungPart* part = top; part && !part->IsElement();) {
        RungBranch* branch = AsBranch(part);
        if (branch->IsSeries()) {
            const uint32_t size = branch->members.Size();
            const bool descends = size >= 2 && !branch->members.Last()->IsElement();
            m_spine.push_back({branch, offset, branch->foldMade == m_merge, descends});
            if (!descends)
                break;
            // The series' members before its last pass down as item members that the levels below
            // skip; e.g. offset 2 and four members give offset 5.
            offset += size - 1;
            part = branch->members.Last();
        } else {
            const bool descends = !branch->paths.empty() && branch->paths.back()->IsSeries();
            m_spine.push_back({branch, offset, false, descends});
            if (!descends)
                break;
            part = branch->paths.back();
        }
    }
    // A passable run that ends before `from` is untouched by the rebuild; otherwise the count is
    // cut to `from` and extended over the new frames.
    if (m_passable >= from) {
        m_passable = from;
        while (m_passable < m_spine.size() && Passable(m_spine[m_passable]))
            ++m_passable;
    }
}

RungPart* RungFolds::Merge(RungPart* older, RungBranch* newer) {
    std::vector<Level> levels;
    RungPart* result = nullptr;
    // Goes down through a parallel's last path when it is a series, and through a series' one
    // member left after the shared ones, pushing each level passed; the walk ends with a finished
    // part or null.
    for (RungPart* part = older;;) {
        if (part->IsParallel()) {
            RungBranch* parallel = AsBranch(part);
            // Stops when this parallel stands in newer, since adding newer as a path would make
            // the parallel hold itself.
            if (m_pool.Reaches(newer, parallel))
                break;
            if (!parallel->paths.empty() && parallel->paths.back()->IsSeries()) {
                levels.push_back({parallel, {}, nullptr});
                part = parallel->paths.back();
                continue;
            }
            AddAsPath(parallel, newer);
            result = parallel;
            break;
        }
        if (!part->IsSeries())
            break;
        RungBranch* series = AsBranch(part);
        const CommonStart common = RungPool::CommonBeginning(series->members, newer->members);
        if (common.length == 0)
            break;
        const RungView prefix{common.firstEnd, series->members.start};
        const uint32_t rest = series->members.Size() - common.length;
        series->members.start += common.length;
        newer->members.start += common.length;
        // For example, older A B and newer A B X give the series A B X.
        if (rest == 0) {
            // The newer item goes on after the part it shares.
            RungBranch* merged = m_pool.NewSeries(prefix, m_merge);
            AppendItem(merged, newer);
            result = merged;
            break;
        }
        // For example, older A B P and newer A B Q walk on into P, keeping A B as this level's
        // prefix.
        if (rest == 1) {
            RungPart* last = series->members.Last();
            series->members.start = series->members.end->position;
            levels.push_back({nullptr, prefix, last});
            part = last;
            continue;
        }
        // For example, older A B C D and newer A B X give A B (C D | X).
        RungBranch* merged = m_pool.NewSeries(prefix, m_merge);
        RungBranch* paths = m_pool.NewParallel({series}, m_merge);
        AddAsPath(paths, newer);
        m_pool.Append(merged, paths);
        result = merged;
        break;
    }
    // Bottom up, a parallel level takes result as its last path, or newer as a new path. A series
    // level becomes its prefix followed by result, or by a parallel of its rest and newer.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        if (level->parallel) {
            if (result)
                SetLastPath(level->parallel, result);
            else
                AddAsPath(level->parallel, newer);
            result = level->parallel;
            continue;
        }
        RungBranch* merged = m_pool.NewSeries(level->prefix, m_merge);
        if (!result) {
            RungBranch* paths = m_pool.NewParallel({level->rest}, m_merge);
            AddAsPath(paths, newer);
            result = paths;
        }
        m_pool.Append(merged, result);
        result = merged;
    }
    return result;
}

std::vector<RungPart*> RungFolds::FoldStepBlocks(const std::vector<RungPart*>& items) {
    std::vector<RungPart*> finished;
    if (items.empty())
        return finished;
    // Whether the rung being merged into holds a RET grows only with what joins it.
    const auto holdsRet = [this](RungPart* part) { return m_pool.AnyPart(part, IsRet); };
    RungPart* current = items.front();
    bool currentHoldsRet = holdsRet(current);
    for (size_t i = 1; i < items.size(); ++i) {
        // Read before the merge, because the merge may empty next's series into the rung.
        const bool nextHoldsRet = holdsRet(items[i]);
        if (RungPart* merged = MergeStepBlock(current, items[i], currentHoldsRet)) {
            current = merged;
            currentHoldsRet = currentHoldsRet || nextHoldsRet;
            continue;
        }
        finished.push_back(current);
        current = items[i];
        currentHoldsRet = nextHoldsRet;
    }
    finished.push_back(current);
    return finished;
}

RungPart* RungFolds::MergeStepBlock(RungPart* first, RungPart* next, bool firstHoldsRet) {
    if (IsStl(first)) {
        RungBranch* merged = m_pool.NewSeries({first}, ++m_merge);
        AppendItem(merged, next);
        return merged;
    }
    if (!first->IsSeries())
        return nullptr;
    RungBranch* series = AsBranch(first);
    const std::vector<RungPart*> members = series->members.Members();
    if (members.empty() || !IsStl(members.front()))
        return nullptr;
    const RungView* nextMembers = next->IsSeries() ? &AsBranch(next)->members : nullptr;
    // next joins as a body when it is a series that does not start with STL and the rung holds no
    // RET yet. It also joins when it is an element other than STL.
    const bool nextIsBody = nextMembers &&
                            (nextMembers->Size() == 0 || !IsStl(nextMembers->LinkAt(nextMembers->start + 1)->member)) &&
                            !firstHoldsRet;
    const bool nextIsElement = next->IsElement() && !IsStl(next);
    // Refused too when the rung stands in next, since joining would make the rung hold itself.
    if ((!nextIsBody && !nextIsElement) || m_pool.Reaches(next, first))
        return nullptr;
    ++m_merge;
    size_t steps = 1;
    while (steps < members.size() && IsStl(members[steps]))
        ++steps;
    const size_t body = members.size() - steps;
    if (body == 0) {
        AppendItem(series, next);
    } else if (body == 1) {
        RungPart* member = members.back();
        if (member->IsParallel())
            m_pool.AddPath(AsBranch(member), next);
        else
            m_pool.ReplaceLast(series, m_pool.NewParallel({member, next}, m_merge));
    } else {
        // For example, S1 A B with next C gives S1 (A B | C): the body A B reuses the links, and
        // the rung is cut back to S1.
        const uint32_t stepsEnd = series->members.start + uint32_t(steps);
        RungBranch* bodySeries = m_pool.NewSeries(RungView{series->members.end, stepsEnd}, m_merge);
        series->members.end = series->members.LinkAt(stepsEnd);
        m_pool.Append(series, m_pool.NewParallel({bodySeries, next}, m_merge));
    }
    return first;
}

void RungFolds::AddAsPath(RungBranch* parallel, RungBranch* series) {
    const uint32_t size = series->members.Size();
    if (size > 1)
        m_pool.AddPath(parallel, series);
    else if (size == 1)
        m_pool.AddPath(parallel, series->members.Last());
}

void RungFolds::AppendItem(RungBranch* series, RungPart* item) {
    if (!item->IsSeries()) {
        m_pool.Append(series, item);
        return;
    }
    RungView& taken = AsBranch(item)->members;
    m_pool.AppendAll(series, taken);
    taken.start = taken.end ? taken.end->position : 0;
}

void RungFolds::SetLastPath(RungBranch* parallel, RungPart* path) {
    // A fold-made branch going into a branch that no fold made is beyond what the spine follows.
    // From then until the next FoldSharedPrefixes call, merges walk from the top.
    if (!parallel->foldMade && !path->IsElement() && AsBranch(path)->foldMade)
        m_itemsReached = true;
    m_pool.ReplaceLastPath(parallel, path);
}
