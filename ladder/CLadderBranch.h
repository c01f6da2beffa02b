#pragma once
#include "ladder/CLadderNode.h"

#include <functional>
#include <optional>
#include <vector>

// What the two branch kinds of the derived series/parallel tree share: their members, which they own when
// the members are branches themselves (plain nodes stay the diagram's), and the questions that ask every
// member. A branch answers its ends and whether it holds a coil, a box or a RET from what it found the first
// time it was asked (adding a member asks again), so deep trees answer at once and without recursion: a tree
// describes the graph as it was built and is rebuilt after the graph changes. Branches are never stored.
class CLadderBranch : public CLadderNode {
public:
    ~CLadderBranch() override;

    void Init() override {}
    CLadderNode* GetLeft() const override { return Facts().left; }
    CLadderNode* GetRight() const override { return Facts().right; }
    CLadderNode* FindBranchOf(const CLadderNode* junction) override;
    bool IsCoil() const override { return Facts().coil; }
    bool IsRet() const override { return Facts().ret; }
    bool IsBox() const override { return Facts().box; }
    bool IsBranch() const override { return true; }

    void AddMember(CLadderNode* member);
    const std::vector<CLadderNode*>& GetMembers() const { return m_members; }
    // For builders that rearrange members before a tree is installed (the IL import); the branch still deletes
    // the branches it holds when it goes, and works out its facts again when next asked.
    std::vector<CLadderNode*>& GetMembers() {
        m_facts.reset();
        return m_members;
    }

    // Offers the end junctions of the tree below `top`, each with the branch (or plain node) it is an end of,
    // in the order in which FindBranchOf looks for a junction, until `offer` answers true; true when it did.
    using EndOffer = std::function<bool(CLadderNode* owner, const CLadderNode* junction)>;
    static bool OfferEnds(CLadderNode* top, const EndOffer& offer);

protected:
    explicit CLadderBranch(int nodeTypeId) : CLadderNode(nodeTypeId) {}

    // This kind's ends from its members, whose own answers are known by then.
    virtual CLadderNode* FindLeftEnd() const = 0;
    virtual CLadderNode* FindRightEnd() const = 0;

private:
    struct TreeFacts {
        CLadderNode* left = nullptr;
        CLadderNode* right = nullptr;
        bool coil = false;
        bool ret = false;
        bool box = false;
    };
    const TreeFacts& Facts() const;
    // Works out the facts of this branch and of every branch below it not asked yet, members first.
    void LearnFacts() const;

    std::vector<CLadderNode*> m_members;
    mutable std::optional<TreeFacts> m_facts;
};
