/*
 * Keeps the watched elements in a list, newest at the head, with a hash map from each element's
 * key to its list node. List iterators stay valid while other nodes are added or erased, so the
 * map's entries stay usable. Pending writes sit in a separate vector that the monitor swaps out
 * whole. Each method holds the one mutex for its own body only.
 */
#include "comm/MonitorWatchList.h"

#include <cstring>

namespace {
// A watched value and a queued write carry one bit, one register or one 32-bit value.
constexpr size_t kElementBytes = 4;
// The status a newly watched element carries until a cycle stores a read value.
constexpr int32_t kNotReadYet = 1;
} // namespace

size_t MonitorWatchList::KeyHash::operator()(const Key& key) const {
    // Packs the four fields into one 64-bit word so that one standard hash covers them; keys that
    // collide in the packing only share a bucket, because equality compares the full key.
    const uint64_t packed = (uint64_t(uint32_t(key.width)) << 48) ^ (uint64_t(key.count) << 32) ^
                            (uint64_t(key.area) << 16) ^ uint64_t(key.addr);
    return std::hash<uint64_t>()(packed);
}

MonitorWatchList::Key MonitorWatchList::KeyOf(const CModAddr& element) {
    return Key{element.Width, element.Addr, element.Area, element.Count};
}

void MonitorWatchList::Watch(CModAddr& element, uint32_t now) {
    std::lock_guard lock(m_mutex);
    const auto found = m_index.find(KeyOf(element));
    if (found == m_index.end()) {
        // New elements go to the head, so Snapshot lists the most recently added first.
        CModAddr& added = m_watched.emplace_front();
        added.Width = element.Width;
        added.Addr = element.Addr;
        added.Area = element.Area;
        added.Count = element.Count;
        added.Status = kNotReadYet;
        added.Tick = now;
        m_index.emplace(KeyOf(added), m_watched.begin());
        return;
    }
    CModAddr& watched = *found->second;
    // Only four bytes are copied back, the width of one bit, one register or one 32-bit value.
    std::memcpy(element.Value.data(), watched.Value.data(), kElementBytes);
    element.Status = watched.Status;
    watched.Tick = now;
}

void MonitorWatchList::Add(const CModAddr& element, uint32_t now) {
    // Watch writes into its argument, so a copy takes those writes and `element` stays const.
    CModAddr probe = element;
    Watch(probe, now);
}

void MonitorWatchList::QueueWrite(const CModAddr& element) {
    CModAddr write;
    write.Width = element.Width;
    write.Addr = element.Addr;
    write.Area = element.Area;
    write.Count = element.Count;
    std::memcpy(write.Value.data(), element.Value.data(), kElementBytes);
    std::lock_guard lock(m_mutex);
    m_pending.push_back(write);
}

std::vector<CModAddr> MonitorWatchList::TakeWrites() {
    std::vector<CModAddr> writes;
    std::lock_guard lock(m_mutex);
    // Swapping hands the queued vector over under the lock and leaves the queue empty without
    // copying elements.
    writes.swap(m_pending);
    return writes;
}

void MonitorWatchList::ReturnWrites(const std::vector<CModAddr>& unsent) {
    std::lock_guard lock(m_mutex);
    // Inserting at the front keeps the returned writes ahead of those queued during the failed
    // cycle, so they go out in queue order.
    m_pending.insert(m_pending.begin(), unsent.begin(), unsent.end());
}

std::vector<CModAddr> MonitorWatchList::Snapshot() const {
    std::lock_guard lock(m_mutex);
    return std::vector<CModAddr>(m_watched.begin(), m_watched.end());
}

void MonitorWatchList::Store(const std::vector<CModAddr>& read) {
    std::lock_guard lock(m_mutex);
    for (const CModAddr& element : read) {
        const auto found = m_index.find(KeyOf(element));
        // An element that expired during the cycle is skipped rather than added again.
        if (found == m_index.end())
            continue;
        CModAddr& watched = *found->second;
        watched.Value = element.Value;
        watched.Status = element.Status;
    }
}

void MonitorWatchList::Expire(uint32_t now, uint32_t maxAgeMs) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        // Unsigned subtraction stays right across a wrap of the millisecond counter: with now 5
        // and tick 0xFFFFFFFB the age is 10.
        if (now - it->Tick > maxAgeMs) {
            // The map entry is erased first, while *it is still valid for building the key.
            m_index.erase(KeyOf(*it));
            it = m_watched.erase(it);
        } else {
            ++it;
        }
    }
}

int MonitorWatchList::WatchedCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_watched.size());
}

int MonitorWatchList::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_pending.size());
}
