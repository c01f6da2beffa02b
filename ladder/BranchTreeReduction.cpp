#include "ladder/BranchTreeReduction.h"

#include "ladder/CLadderDiagram.h"
#include "ladder/CParallelBranch.h"
#include "ladder/CSeriesBranch.h"
#include "platform/ScratchVector.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

CLadderNode* LeftOf(const CLadderNode* junction) {
    return junction ? junction->GetLeft() : nullptr;
}

CLadderNode* RightOf(const CLadderNode* junction) {
    return junction ? junction->GetRight() : nullptr;
}

// One entry of the working list with its two end junctions, the GetLeft and GetRight of the entry. They are
// kept because a branch finds its ends through its members, which takes as long as the branch is deep. A
// reduction that only counts its entries makes no branches: their node stays null and the kind tells them.
struct Entry {
    enum Kind { Plain, Series, Parallel };
    CLadderNode* node;
    CLadderNode* left;
    CLadderNode* right;
    Kind kind = Plain;
};

// One run of the reduction over one diagram. The walk keeps its own stack, so a long rung from a file cannot
// exhaust the call stack. It counts for every node the left neighbours not yet walked, in a flat array: while it
// runs, the nodes' serial indexes number the diagram's nodes and then the two rails, and it gives them back the
// indexes they had when it ends. A serial index holds 16 bits, so in a diagram larger than a file holds the nodes
// from number 0xFFFF on carry that number and their own numbers are kept aside.
class Reduction {
public:
    Reduction(CLadderDiagram& diagram, bool makesBranches);
    ~Reduction();
    Reduction(const Reduction&) = delete;
    Reduction& operator=(const Reduction&) = delete;

    // The entries the walk leaves on the working list.
    qsizetype Run();
    // The newest entry, taken off the list; null for none.
    CLadderNode* TakeRoot();
    // Whether every node and both rails were walked from each of their left neighbours.
    bool WalkedAll() const {
        return std::ranges::all_of(*m_numbered, [](const Numbered& numbered) { return numbered.remainingIn == 0; });
    }
    // What the entries account for; the ends are the newest entry's.
    ReducedLinks Links() {
        ReducedLinks links = m_links;
        if (!m_list->empty()) {
            links.left = m_list->back().left;
            links.right = m_list->back().right;
        }
        return links;
    }

private:
    void Walk();
    void Reduce();
    // A new branch of the kind holding the two entries' nodes; null when branches are not made.
    CLadderNode* Joined(Entry::Kind kind, CLadderNode* first, CLadderNode* second) const;
    // The node's counter of left neighbours not yet walked; null for a node outside the diagram.
    int* RemainingIn(const CLadderNode* node) {
        Numbered* numbered = Find(node);
        return numbered ? &numbered->remainingIn : nullptr;
    }
    // Whether the path now walked is the last one to reach the merge junction of a parallel branch.
    bool IsLastPath(const Entry& parallel) {
        const int* remaining = parallel.right ? RemainingIn(parallel.right) : nullptr;
        return remaining && *remaining == 1;
    }
    void Replace(const Entry& entry) {
        m_list->pop_back();
        m_list->back() = entry;
    }
    // The entry became a path of a parallel.
    void AddPath(const Entry& path);

    struct Numbered {
        CLadderNode* node;
        quint32 serialIndex; // the node's before the walk
        int remainingIn;
        bool startsPath = false;
        bool endsPath = false;
    };
    Numbered* Find(const CLadderNode* node) {
        if (!node)
            return nullptr;
        quint32 number = node->GetSerialIndex();
        if (number == kNumberedAside) {
            const auto aside = m_numberedAside.find(node);
            if (aside == m_numberedAside.end())
                return nullptr;
            number = aside->second;
        }
        return number < m_numbered->size() && (*m_numbered)[number].node == node ? &(*m_numbered)[number] : nullptr;
    }

    static constexpr quint32 kNumberedAside = CLadderNode::kRightRailIndex; // the largest serial index

    CLadderDiagram& m_diagram;
    const bool m_makesBranches;
    ScratchVector<Entry> m_list;        // the working list; its head is the back
    ScratchVector<Numbered> m_numbered; // the diagram's nodes, then the left and the right rail
    std::unordered_map<const CLadderNode*, quint32> m_numberedAside; // numbers from kNumberedAside on
    ReducedLinks m_links;
};

Reduction::Reduction(CLadderDiagram& diagram, bool makesBranches) : m_diagram(diagram), m_makesBranches(makesBranches) {
    m_numbered->reserve(size_t(diagram.GetNodes().GetCount()) + 2);
    const auto number = [this](CLadderNode& node) {
        const auto numbered = quint32(m_numbered->size());
        m_numbered->push_back({&node, node.GetSerialIndex(), int(node.GetLeftNeighbours().size())});
        if (numbered >= kNumberedAside)
            m_numberedAside.emplace(&node, numbered);
        node.SetSerialIndex(std::min(numbered, kNumberedAside));
    };
    for (CLadderNode* node : diagram.GetNodes())
        number(*node);
    number(diagram.GetLeftRail());
    number(diagram.GetRightRail());
}

Reduction::~Reduction() {
    for (const Entry& entry : *m_list)
        CLadderDiagram::DeleteBranchTree(entry.node);
    for (const Numbered& numbered : *m_numbered)
        numbered.node->SetSerialIndex(numbered.serialIndex);
}

qsizetype Reduction::Run() {
    Walk();
    return qsizetype(m_list->size());
}

CLadderNode* Reduction::TakeRoot() {
    if (m_list->empty())
        return nullptr;
    CLadderNode* root = m_list->back().node;
    m_list->pop_back();
    return root;
}

void Reduction::Walk() {
    // The right neighbours of a node being walked that are still to go; the walk changes no neighbour list.
    struct Frame {
        CLadderNode* const* next;
        CLadderNode* const* end;
    };
    const auto framed = [](const CLadderNode& node) {
        const CLadderNode::NeighbourList& rights = node.GetRightNeighbours();
        return Frame{rights.begin(), rights.end()};
    };
    CLadderNode* const rightRail = &m_diagram.GetRightRail();
    ScratchVector<Frame> frames;
    std::vector<Frame>& stack = *frames;
    stack.push_back(framed(m_diagram.GetLeftRail()));
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.end) {
            stack.pop_back();
            continue;
        }
        CLadderNode* neighbour = *frame.next++;
        int* const remainingIn = RemainingIn(neighbour);
        if (remainingIn)
            --*remainingIn;
        if (neighbour == rightRail) {
            stack.pop_back();
            continue;
        }
        // A node is walked once, when its last left neighbour has been walked. Should the neighbour lists not
        // match each other the counter could pass zero; such a node is not walked again, nor one outside the
        // diagram.
        if (!remainingIn || *remainingIn != 0)
            continue;
        if (!neighbour->IsJunction()) {
            m_list->push_back({neighbour, neighbour->GetLeft(), neighbour->GetRight()});
            m_links.count += 2;
            Reduce();
        }
        stack.push_back(framed(*neighbour));
    }
}

void Reduction::Reduce() {
    std::vector<Entry>& list = *m_list;
    while (list.size() >= 2) {
        const Entry a = list.back();
        Entry& b = list[list.size() - 2];
        if (a.left && b.right == a.left) {
            if (b.kind == Entry::Series) {
                if (b.node)
                    static_cast<CLadderBranch*>(b.node)->AddMember(a.node);
                b.right = a.right;
                list.pop_back();
            } else {
                Replace({Joined(Entry::Series, b.node, a.node), b.left, a.right, Entry::Series});
            }
            continue;
        }
        CLadderNode* split = LeftOf(a.left);
        CLadderNode* merge = RightOf(a.right);
        if (!split || !merge)
            return;
        if (b.kind == Entry::Parallel) {
            if (split != b.left || merge != b.right)
                return;
            if (b.node)
                static_cast<CLadderBranch*>(b.node)->AddMember(a.node);
            AddPath(a);
            list.pop_back();
            if (!IsLastPath(list.back()))
                return;
            continue;
        }
        if (split != LeftOf(b.left) || merge != RightOf(b.right))
            return;
        AddPath(b);
        AddPath(a);
        Replace({Joined(Entry::Parallel, b.node, a.node), split, merge, Entry::Parallel});
        if (!IsLastPath(list.back()))
            return;
    }
}

void Reduction::AddPath(const Entry& path) {
    m_links.count += 2;
    Numbered* start = Find(path.left);
    Numbered* end = Find(path.right);
    if (!start || !end || start->startsPath || end->endsPath)
        m_links.pathJunctionShared = true;
    if (start)
        start->startsPath = true;
    if (end)
        end->endsPath = true;
}

CLadderNode* Reduction::Joined(Entry::Kind kind, CLadderNode* first, CLadderNode* second) const {
    if (!m_makesBranches)
        return nullptr;
    std::unique_ptr<CLadderBranch> branch;
    if (kind == Entry::Series)
        branch = std::make_unique<CSeriesBranch>();
    else
        branch = std::make_unique<CParallelBranch>();
    branch->SetParent(&m_diagram);
    branch->AddMember(first);
    branch->AddMember(second);
    return branch.release();
}

} // namespace

CLadderNode* BuildBranchTree(CLadderDiagram& diagram, qsizetype* entriesLeft) {
    Reduction reduction(diagram, true);
    const qsizetype entries = reduction.Run();
    if (entriesLeft)
        *entriesLeft = entries;
    return reduction.TakeRoot();
}

qsizetype CountReductionEntries(CLadderDiagram& diagram, bool* walkedAll, ReducedLinks* links) {
    Reduction reduction(diagram, false);
    const qsizetype entries = reduction.Run();
    if (walkedAll)
        *walkedAll = reduction.WalkedAll();
    if (links)
        *links = reduction.Links();
    return entries;
}
