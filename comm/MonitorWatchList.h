#pragma once
#include "project/CModAddr.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

// The elements the online monitor polls and the writes waiting for its next cycle. The GUI thread asks for
// values and queues writes while the monitor thread exchanges them with the PLC, so every call takes the lists'
// own lock for its own short work only: a cycle exchanges copies and stores the values back afterwards. An
// element is known by its address, area, width and count; a hash on them keeps a look-up flat in cost however
// many elements are watched.
class MonitorWatchList {
public:
    // Copies the last value (four bytes) and status of the watched element into `element` and renews its tick;
    // an element not watched yet is added at the head with status 1 and `element` stays as it was.
    void Watch(CModAddr& element, uint32_t now);
    // Adds the element at the head with status 1 and tick `now`; one already watched only gets the tick.
    void Add(const CModAddr& element, uint32_t now);
    // Appends a write of the element's first four value bytes.
    void QueueWrite(const CModAddr& element);

    // The queued writes, oldest first; the list is left empty.
    std::vector<CModAddr> TakeWrites();
    // Puts writes that were not sent back before those queued since, in their order.
    void ReturnWrites(const std::vector<CModAddr>& unsent);
    // Copies of the watched elements, head first.
    std::vector<CModAddr> Snapshot() const;
    // The values and statuses of `read` into the elements that are still watched; ticks stay.
    void Store(const std::vector<CModAddr>& read);
    // Drops the elements nobody asked for during the last `maxAgeMs`.
    void Expire(uint32_t now, uint32_t maxAgeMs);

    int WatchedCount() const;
    int PendingCount() const;

private:
    struct Key {
        int32_t width;
        uint16_t addr;
        uint16_t area;
        uint16_t count;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    static Key KeyOf(const CModAddr& element);

    mutable std::mutex m_mutex;
    std::list<CModAddr> m_watched;
    std::unordered_map<Key, std::list<CModAddr>::iterator, KeyHash> m_index;
    std::vector<CModAddr> m_pending;
};
