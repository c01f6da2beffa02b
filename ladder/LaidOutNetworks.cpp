#include "ladder/LaidOutNetworks.h"

#include <algorithm>

void LaidOutNetworks::Reset() {
    m_count = 0;
    m_marked.clear();
}

void LaidOutNetworks::Inserted(qsizetype index, CNetwork& network, qsizetype count) {
    if (index >= m_count && m_count != count - 1)
        return;
    ++m_count;
    m_marked.push_back(&network);
}

void LaidOutNetworks::Removed(qsizetype index, const CNetwork& network) {
    if (index < m_count)
        --m_count;
    std::erase(m_marked, &network);
}

void LaidOutNetworks::Marked(qsizetype index, CNetwork& network) {
    if (index < m_count)
        m_marked.push_back(&network);
}

std::vector<CNetwork*> LaidOutNetworks::TakeMarked() {
    std::vector<CNetwork*> marked = std::move(m_marked);
    m_marked.clear();
    std::ranges::sort(marked);
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    return marked;
}
