#include "ladder/LaidOutNetworks.h"

#include "ladder/CNetwork.h"

#include <algorithm>

void LaidOutNetworks::MarkNetwork(std::size_t index) {
    m_firstChanged = std::min(m_firstChanged, std::min(index, m_networks.size()));
    m_lastMarked = m_lastMarked == kNothingChanged ? index : std::max(m_lastMarked, index);
}

void LaidOutNetworks::ListChangedAt(std::size_t index) {
    if (index < m_networks.size()) {
        m_networks.resize(index);
        m_rects.resize(index);
    }
    m_firstChanged = std::min(m_firstChanged, m_networks.size());
}

void LaidOutNetworks::SetOrigin(const CPoint& origin) {
    if (origin == m_origin)
        return;
    m_origin = origin;
    m_firstChanged = 0;
}

bool LaidOutNetworks::Holds(std::size_t index, const CNetwork* network) const {
    return index < m_networks.size() && m_networks[index] == network;
}

void LaidOutNetworks::Place(std::size_t index, CNetwork* network) {
    if (index < m_networks.size()) {
        m_networks[index] = network;
        m_rects[index] = network->GetLayoutRect();
    } else {
        m_networks.push_back(network);
        m_rects.push_back(network->GetLayoutRect());
    }
}

void LaidOutNetworks::Finish(std::size_t count) {
    m_networks.resize(std::min(count, m_networks.size()));
    m_rects.resize(m_networks.size());
    m_bounds = CRect();
    for (const CRect& rect : m_rects)
        m_bounds.UnionRect(m_bounds, rect);
    m_firstChanged = m_networks.size() == count ? kNothingChanged : m_networks.size();
    m_lastMarked = kNothingChanged;
}
