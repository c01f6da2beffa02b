#pragma once
#include "platform/ObjectListLookups.h"

#include <iterator>
#include <list>
#include <memory>

// An owning list of persistent objects of T (or classes derived from it), in place of a typed pointer list: the
// list deletes its elements, and a position stays valid while other elements are added or removed. It is stored
// as an object list: the count, then each element with its class tag. As with a list of pointers, a const list
// keeps its order and membership but still hands out its elements for change.
template <class T> class CObjectList : public ObjectListLookups<CObjectList<T>, T> {
    using Storage = std::list<std::unique_ptr<T>>;

    template <class Base, class Pointer> class BasicIterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Pointer;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Pointer;

        BasicIterator() = default;
        explicit BasicIterator(Base base) : m_base(base) {}

        Pointer operator*() const { return m_base->get(); }
        BasicIterator& operator++() {
            ++m_base;
            return *this;
        }
        BasicIterator operator++(int) { return BasicIterator(m_base++); }
        BasicIterator& operator--() {
            --m_base;
            return *this;
        }
        BasicIterator operator--(int) { return BasicIterator(m_base--); }
        bool operator==(const BasicIterator&) const = default;

    private:
        friend class CObjectList;
        Base m_base;
    };

public:
    // Also the list's positions.
    using iterator = BasicIterator<typename Storage::iterator, T*>;
    using const_iterator = BasicIterator<typename Storage::const_iterator, T*>;

    CObjectList() = default;
    CObjectList(CObjectList&&) noexcept = default;
    CObjectList& operator=(CObjectList&&) noexcept = default;

    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    qsizetype GetCount() const { return qsizetype(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // Null when the list is empty.
    T* GetHead() const { return m_items.empty() ? nullptr : m_items.front().get(); }
    T* GetTail() const { return m_items.empty() ? nullptr : m_items.back().get(); }

    // Each returns the element it took over.
    T* AddHead(std::unique_ptr<T> element) { return m_items.emplace_front(std::move(element)).get(); }
    T* AddTail(std::unique_ptr<T> element) { return m_items.emplace_back(std::move(element)).get(); }
    iterator InsertBefore(iterator position, std::unique_ptr<T> element) {
        return iterator(m_items.insert(position.m_base, std::move(element)));
    }
    iterator InsertAfter(iterator position, std::unique_ptr<T> element) {
        return iterator(m_items.insert(std::next(position.m_base), std::move(element)));
    }

    // Removes without deleting: the caller becomes the owner.
    std::unique_ptr<T> TakeAt(iterator position) {
        std::unique_ptr<T> element = std::move(*position.m_base);
        m_items.erase(position.m_base);
        return element;
    }
    // Moves the element at the position (of this list or of `from`) to the end of this list; other positions
    // stay valid and nothing is allocated.
    void MoveToTail(iterator position) { m_items.splice(m_items.end(), m_items, position.m_base); }
    void MoveToTail(CObjectList& from, iterator position) {
        m_items.splice(m_items.end(), from.m_items, position.m_base);
    }
    // The elements from `first` up to `last` (not included), at once.
    void MoveToTail(iterator first, iterator last) {
        m_items.splice(m_items.end(), m_items, first.m_base, last.m_base);
    }
    // Removes and deletes.
    void DeleteAt(iterator position) { m_items.erase(position.m_base); }
    void RemoveAll() { m_items.clear(); }

private:
    Storage m_items;
};
