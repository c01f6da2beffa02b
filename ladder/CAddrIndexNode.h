#pragma once
#include "ladder/CLocateInfoNode.h"

#include <cstdint>
#include <deque>

// The uses of one element (address) in the ladder programs, in the order the index entered them.
class CAddrIndexNode {
public:
    explicit CAddrIndexNode(int32_t number) : m_number(number) {}

    int32_t GetNumber() const { return m_number; }
    // The records stay where they are until the index is emptied.
    const std::deque<CLocateInfoNode>& GetLocations() const { return m_locations; }
    void AddLocation(CLogicProg* unit, CNetwork* network, CLadderNode* node, CTextBox* operand) {
        m_locations.emplace_back(unit, network, node, operand);
    }

private:
    int32_t m_number;
    std::deque<CLocateInfoNode> m_locations;
};
