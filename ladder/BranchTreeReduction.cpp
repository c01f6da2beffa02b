#include "ladder/BranchTreeReduction.h"

#include "ladder/CLadderDiagram.h"
#include "ladder/CParallelBranch.h"
#include "ladder/CSeriesBranch.h"
#include "ladder/NodeTypeIds.h"

#include <memory>
#include <vector>

namespace {

bool IsBranchOfType(const CLadderNode* node, int typeId) {
    return node->IsBranch() && node->GetNodeTypeId() == typeId;
}

CLadderNode* LeftOf(const CLadderNode* junction) {
    return junction ? junction->GetLeft() : nullptr;
}

CLadderNode* RightOf(const CLadderNode* junction) {
    return junction ? junction->GetRight() : nullptr;
}

// One entry of the working list with its two end junctions, the GetLeft and GetRight of the entry. They are
// kept because a branch finds its ends through its members, which takes as long as the branch is deep.
struct Entry {
    CLadderNode* node;
    CLadderNode* left;
    CLadderNode* right;
};

// One run of the reduction over one diagram. The walk keeps its own stack, so a long rung from a file cannot
// exhaust the call stack.
class Reduction {
public:
    explicit Reduction(CLadderDiagram& diagram) : m_diagram(diagram) {}
    ~Reduction() {
        for (const Entry& entry : m_list)
            CLadderDiagram::DeleteBranchTree(entry.node);
    }
    Reduction(const Reduction&) = delete;
    Reduction& operator=(const Reduction&) = delete;

    CLadderNode* Run(qsizetype* entriesLeft);

private:
    void Walk();
    void Reduce();
    // Whether the path now walked is the last one to reach the merge junction of a parallel branch.
    static bool IsLastPath(const Entry& parallel) {
        return parallel.right && parallel.right->GetReductionCounters().in == 1;
    }
    void Replace(const Entry& entry) {
        m_list.pop_back();
        m_list.back() = entry;
    }

    CLadderDiagram& m_diagram;
    std::vector<Entry> m_list; // the working list; its head is the back
};

CLadderNode* Reduction::Run(qsizetype* entriesLeft) {
    const auto count = [](CLadderNode& node) {
        node.GetReductionCounters() = {int(node.GetLeftNeighbours().size()), int(node.GetRightNeighbours().size())};
    };
    count(m_diagram.GetLeftRail());
    count(m_diagram.GetRightRail());
    for (CLadderNode* node : m_diagram.GetNodes())
        count(*node);
    Walk();
    if (entriesLeft)
        *entriesLeft = qsizetype(m_list.size());
    if (m_list.empty())
        return nullptr;
    CLadderNode* root = m_list.back().node;
    m_list.pop_back();
    return root;
}

void Reduction::Walk() {
    struct Frame {
        CLadderNode* node;
        size_t next;
    };
    CLadderNode* const rightRail = &m_diagram.GetRightRail();
    std::vector<Frame> stack{{&m_diagram.GetLeftRail(), 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const auto& rights = frame.node->GetRightNeighbours();
        if (frame.next >= rights.size()) {
            stack.pop_back();
            continue;
        }
        CLadderNode* neighbour = rights[frame.next++];
        frame.node->GetReductionCounters().out--;
        const int remainingIn = --neighbour->GetReductionCounters().in;
        if (neighbour == rightRail) {
            stack.pop_back();
            continue;
        }
        // A node is walked once, when its last left neighbour has been walked. Should the neighbour lists not
        // match each other the counter could pass zero; such a node is not walked again.
        if (remainingIn != 0)
            continue;
        if (!neighbour->IsJunction()) {
            m_list.push_back({neighbour, neighbour->GetLeft(), neighbour->GetRight()});
            Reduce();
        }
        stack.push_back({neighbour, 0});
    }
}

void Reduction::Reduce() {
    while (m_list.size() >= 2) {
        const Entry a = m_list.back();
        Entry& b = m_list[m_list.size() - 2];
        if (a.left && b.right == a.left) {
            if (IsBranchOfType(b.node, NodeTypeId::SeriesBranch)) {
                static_cast<CSeriesBranch*>(b.node)->AddMember(a.node);
                b.right = a.right;
                m_list.pop_back();
            } else {
                auto series = std::make_unique<CSeriesBranch>();
                series->SetParent(&m_diagram);
                series->AddMember(b.node);
                series->AddMember(a.node);
                Replace({series.release(), b.left, a.right});
            }
            continue;
        }
        CLadderNode* split = LeftOf(a.left);
        CLadderNode* merge = RightOf(a.right);
        if (!split || !merge)
            return;
        if (IsBranchOfType(b.node, NodeTypeId::ParallelBranch)) {
            if (split != b.left || merge != b.right)
                return;
            static_cast<CParallelBranch*>(b.node)->AddMember(a.node);
            m_list.pop_back();
            if (!IsLastPath(m_list.back()))
                return;
            continue;
        }
        if (split != LeftOf(b.left) || merge != RightOf(b.right))
            return;
        auto parallel = std::make_unique<CParallelBranch>();
        parallel->SetParent(&m_diagram);
        parallel->AddMember(b.node);
        parallel->AddMember(a.node);
        Replace({parallel.release(), split, merge});
        if (!IsLastPath(m_list.back()))
            return;
    }
}

} // namespace

CLadderNode* BuildBranchTree(CLadderDiagram& diagram, qsizetype* entriesLeft) {
    return Reduction(diagram).Run(entriesLeft);
}
