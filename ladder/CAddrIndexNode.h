#pragma once
#include "ladder/CLocateInfoNode.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

// The uses of one element (address) in the ladder programs, in the order the index entered them. The records
// live in their index's record store and stay where they are until the index is rebuilt.
class CAddrIndexNode {
public:
    // One use, chained to the element's next use.
    struct Record {
        CLocateInfoNode location;
        Record* next = nullptr;
    };

    class Locations {
    public:
        class const_iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = CLocateInfoNode;
            using difference_type = std::ptrdiff_t;
            using pointer = const CLocateInfoNode*;
            using reference = const CLocateInfoNode&;

            const_iterator() = default;
            explicit const_iterator(const Record* record) : m_record(record) {}
            reference operator*() const { return m_record->location; }
            pointer operator->() const { return &m_record->location; }
            const_iterator& operator++() {
                m_record = m_record->next;
                return *this;
            }
            const_iterator operator++(int) {
                const const_iterator before = *this;
                m_record = m_record->next;
                return before;
            }
            bool operator==(const const_iterator&) const = default;

        private:
            const Record* m_record = nullptr;
        };

        explicit Locations(const Record* first) : m_first(first) {}
        const_iterator begin() const { return const_iterator(m_first); }
        const_iterator end() const { return const_iterator(); }

    private:
        const Record* m_first;
    };

    explicit CAddrIndexNode(int32_t number) : m_number(number) {}

    int32_t GetNumber() const { return m_number; }
    Locations GetLocations() const { return Locations(m_first); }
    std::size_t GetLocationCount() const { return m_count; }
    // Chains a record of the index's store as the element's latest use.
    void AddLocation(Record& record) {
        (m_last ? m_last->next : m_first) = &record;
        m_last = &record;
        ++m_count;
    }

private:
    int32_t m_number;
    Record* m_first = nullptr;
    Record* m_last = nullptr;
    std::size_t m_count = 0;
};
