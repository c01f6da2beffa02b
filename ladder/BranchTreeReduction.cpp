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

CLadderNode* LeftOfLeft(const CLadderNode* node) {
    const CLadderNode* left = node->GetLeft();
    return left ? left->GetLeft() : nullptr;
}

CLadderNode* RightOfRight(const CLadderNode* node) {
    const CLadderNode* right = node->GetRight();
    return right ? right->GetRight() : nullptr;
}

// One run of the reduction over one diagram. The walk keeps its own stack, so a long rung from a file cannot
// exhaust the call stack.
class Reduction {
public:
    explicit Reduction(CLadderDiagram& diagram) : m_diagram(diagram) {}
    ~Reduction() {
        for (CLadderNode* entry : m_list)
            CLadderDiagram::DeleteBranchTree(entry);
    }
    Reduction(const Reduction&) = delete;
    Reduction& operator=(const Reduction&) = delete;

    CLadderNode* Run(qsizetype* entriesLeft);

private:
    void Walk();
    void Reduce();
    // Whether the path now walked is the last one to reach the merge junction of a parallel branch.
    static bool IsLastPath(const CLadderNode* parallel) {
        const CLadderNode* merge = parallel->GetRight();
        return merge && merge->GetReductionCounters().in == 1;
    }
    void Replace(CLadderNode* entry) {
        m_list.pop_back();
        m_list.back() = entry;
    }

    CLadderDiagram& m_diagram;
    std::vector<CLadderNode*> m_list; // the working list; its head is the back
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
    CLadderNode* root = m_list.back();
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
        const std::vector<CLadderNode*>& rights = frame.node->GetRightNeighbours();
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
            m_list.push_back(neighbour);
            Reduce();
        }
        stack.push_back({neighbour, 0});
    }
}

void Reduction::Reduce() {
    while (m_list.size() >= 2) {
        CLadderNode* a = m_list.back();
        CLadderNode* b = m_list[m_list.size() - 2];
        CLadderNode* aLeft = a->GetLeft();
        if (aLeft && b->GetRight() == aLeft) {
            if (IsBranchOfType(b, NodeTypeId::SeriesBranch)) {
                static_cast<CSeriesBranch*>(b)->AddMember(a);
                m_list.pop_back();
            } else {
                auto series = std::make_unique<CSeriesBranch>();
                series->SetParent(&m_diagram);
                series->AddMember(b);
                series->AddMember(a);
                Replace(series.release());
            }
            continue;
        }
        CLadderNode* aLeftLeft = LeftOfLeft(a);
        CLadderNode* aRightRight = RightOfRight(a);
        if (!aLeftLeft || !aRightRight)
            return;
        if (IsBranchOfType(b, NodeTypeId::ParallelBranch)) {
            if (aLeftLeft != b->GetLeft() || aRightRight != b->GetRight())
                return;
            static_cast<CParallelBranch*>(b)->AddMember(a);
            m_list.pop_back();
            if (!IsLastPath(b))
                return;
            continue;
        }
        if (aLeftLeft != LeftOfLeft(b) || aRightRight != RightOfRight(b))
            return;
        auto parallel = std::make_unique<CParallelBranch>();
        parallel->SetParent(&m_diagram);
        parallel->AddMember(b);
        parallel->AddMember(a);
        const CLadderNode* created = parallel.get();
        Replace(parallel.release());
        if (!IsLastPath(created))
            return;
    }
}

} // namespace

CLadderNode* BuildBranchTree(CLadderDiagram& diagram, qsizetype* entriesLeft) {
    return Reduction(diagram).Run(entriesLeft);
}
