#include "ladder/CLadderBranch.h"

#include <algorithm>

CLadderBranch::~CLadderBranch() {
    for (CLadderNode* member : m_members) {
        if (member->IsBranch())
            delete member;
    }
}

bool CLadderBranch::IsCoil() const {
    return std::ranges::any_of(m_members, [](const CLadderNode* member) { return member->IsCoil(); });
}

bool CLadderBranch::IsRet() const {
    return std::ranges::any_of(m_members, [](const CLadderNode* member) { return member->IsRet(); });
}

bool CLadderBranch::IsBox() const {
    return std::ranges::any_of(m_members, [](const CLadderNode* member) { return member->IsBox(); });
}
