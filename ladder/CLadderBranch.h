#pragma once
#include "ladder/CLadderNode.h"

#include <vector>

// What the two branch kinds of the derived series/parallel tree share: their members, which they own when
// the members are branches themselves (plain nodes stay the diagram's), and the tests that ask every member.
// Branches are never stored.
class CLadderBranch : public CLadderNode {
public:
    ~CLadderBranch() override;

    void Init() override {}
    bool IsCoil() const override;
    bool IsRet() const override;
    bool IsBox() const override;
    bool IsBranch() const override { return true; }

    void AddMember(CLadderNode* member) { m_members.push_back(member); }
    const std::vector<CLadderNode*>& GetMembers() const { return m_members; }
    // For builders that rearrange members before a tree is installed (the IL import); the branch still deletes
    // the branches it holds when it goes.
    std::vector<CLadderNode*>& GetMembers() { return m_members; }

protected:
    explicit CLadderBranch(int nodeTypeId) : CLadderNode(nodeTypeId) {}

private:
    std::vector<CLadderNode*> m_members;
};
