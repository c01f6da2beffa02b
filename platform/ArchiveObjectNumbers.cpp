#include "platform/ArchiveObjectNumbers.h"

#include <bit>

std::size_t ArchiveObjectNumbers::HomeOf(const void* key) const {
    // Objects start at multiples of 8 (they hold a pointer to their class's table): the address in those
    // units, so that two objects never share a home slot unless they lie a table's span apart, with the part
    // above the table's span folded in so that such objects do not all meet in one slot either.
    const std::uint64_t unit = std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) >> 3;
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t span = std::uint64_t(std::countr_zero(m_slots.size()));
    return std::size_t(unit + (unit >> span) * 0x9E3779B97F4A7C15ull) & mask;
}

std::size_t ArchiveObjectNumbers::IndexOf(const void* key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t index = HomeOf(key);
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
    Slots old(m_slots.size() * 2);
    old.swap(m_slots);
    for (const Slot& slot : old) {
        if (slot.key)
            m_slots[IndexOf(slot.key)] = slot;
    }
}
