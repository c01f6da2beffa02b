#include "platform/ArchiveObjectNumbers.h"

std::size_t ArchiveObjectNumbers::IndexOf(const void* key) const {
    // Fibonacci hashing: the top bits of the product spread neighbouring addresses over the table.
    const std::uint64_t hash = std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t index = std::size_t(hash >> m_shift);
    while (m_slots[index].key && m_slots[index].key != key)
        index = (index + 1) & mask;
    return index;
}

quint32& ArchiveObjectNumbers::operator[](const void* object) {
    std::size_t index = IndexOf(object);
    if (!m_slots[index].key) {
        if ((m_used + 1) * 2 > m_slots.size()) {
            Grow();
            index = IndexOf(object);
        }
        m_slots[index].key = object;
        ++m_used;
    }
    return m_slots[index].number;
}

void ArchiveObjectNumbers::Grow() {
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    --m_shift;
    for (const Slot& slot : old) {
        if (slot.key)
            m_slots[IndexOf(slot.key)] = slot;
    }
}
