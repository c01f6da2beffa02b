#pragma once
#include "platform/ObjectListLookups.h"

#include <iterator>
#include <memory>
#include <utility>

template <class T> class CLinkedObjectList;

// The links an element of a CLinkedObjectList carries. A copied element starts unlinked.
template <class T> class CListLinks {
public:
    CListLinks() = default;
    CListLinks(const CListLinks&) {}
    CListLinks& operator=(const CListLinks&) { return *this; }

private:
    friend class CLinkedObjectList<T>;
    T* m_previous = nullptr;
    T* m_next = nullptr;
};

// CObjectList for the many elements of a large model: each element carries its own links (a CListLinks<T>
// member named m_listLinks, reached as a friend), so the list takes no block per element. The interface and
// the stored form are those of CObjectList: positions stay valid while other elements come and go, and a
// position moved to another list walks on in that list. An element is in one list at a time.
template <class T> class CLinkedObjectList : public ObjectListLookups<CLinkedObjectList<T>, T> {
public:
    // Also the list's positions; end() is the null element, and stepping back from it gives the tail.
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        iterator() = default;

        T* operator*() const { return m_element; }
        iterator& operator++() {
            m_element = Links(m_element).m_next;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        iterator& operator--() {
            m_element = m_element ? Links(m_element).m_previous : m_list->m_tail;
            return *this;
        }
        iterator operator--(int) {
            iterator before = *this;
            --*this;
            return before;
        }
        bool operator==(const iterator& other) const { return m_element == other.m_element; }

    private:
        friend class CLinkedObjectList;
        iterator(T* element, const CLinkedObjectList* list) : m_element(element), m_list(list) {}

        T* m_element = nullptr;
        const CLinkedObjectList* m_list = nullptr;
    };
    // As with CObjectList, a const list still hands out its elements for change.
    using const_iterator = iterator;

    CLinkedObjectList() = default;
    CLinkedObjectList(CLinkedObjectList&& other) noexcept { Steal(other); }
    CLinkedObjectList& operator=(CLinkedObjectList&& other) noexcept {
        if (this != &other) {
            RemoveAll();
            Steal(other);
        }
        return *this;
    }
    ~CLinkedObjectList() { RemoveAll(); }

    iterator begin() const { return iterator(m_head, this); }
    iterator end() const { return iterator(nullptr, this); }

    qsizetype GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // Null when the list is empty.
    T* GetHead() const { return m_head; }
    T* GetTail() const { return m_tail; }

    // Each returns the element it took over.
    T* AddHead(std::unique_ptr<T> element) { return LinkBefore(m_head, element.release()); }
    T* AddTail(std::unique_ptr<T> element) { return LinkBefore(nullptr, element.release()); }
    iterator InsertBefore(iterator position, std::unique_ptr<T> element) {
        return iterator(LinkBefore(position.m_element, element.release()), this);
    }
    iterator InsertAfter(iterator position, std::unique_ptr<T> element) {
        return iterator(LinkBefore(Links(position.m_element).m_next, element.release()), this);
    }

    // Removes without deleting: the caller becomes the owner.
    std::unique_ptr<T> TakeAt(iterator position) { return std::unique_ptr<T>(Unlink(position.m_element)); }
    // Moves the element at the position (of this list or of `from`) to the end of this list; other positions
    // stay valid.
    void MoveToTail(iterator position) { MoveToTail(*this, position); }
    void MoveToTail(CLinkedObjectList& from, iterator position) {
        LinkBefore(nullptr, from.Unlink(position.m_element));
    }
    // The elements from `first` up to `last` (not included), at once.
    void MoveToTail(iterator first, iterator last) {
        if (first == last)
            return;
        T* const front = first.m_element;
        T* const back = last.m_element ? Links(last.m_element).m_previous : m_tail;
        if (back == m_tail)
            return;
        // Cut front..back out, then hang it after the tail.
        if (T* before = Links(front).m_previous)
            Links(before).m_next = last.m_element;
        else
            m_head = last.m_element;
        Links(last.m_element).m_previous = Links(front).m_previous;
        Links(front).m_previous = m_tail;
        Links(m_tail).m_next = front;
        Links(back).m_next = nullptr;
        m_tail = back;
    }
    // Removes and deletes.
    void DeleteAt(iterator position) { delete Unlink(position.m_element); }
    void RemoveAll() {
        while (m_head)
            delete Unlink(m_head);
    }

private:
    static CListLinks<T>& Links(T* element) { return element->m_listLinks; }

    // Links `element` in before `next`, or at the end when `next` is null.
    T* LinkBefore(T* next, T* element) {
        CListLinks<T>& links = Links(element);
        links.m_next = next;
        links.m_previous = next ? Links(next).m_previous : m_tail;
        (links.m_previous ? Links(links.m_previous).m_next : m_head) = element;
        (next ? Links(next).m_previous : m_tail) = element;
        ++m_count;
        return element;
    }
    T* Unlink(T* element) {
        CListLinks<T>& links = Links(element);
        (links.m_previous ? Links(links.m_previous).m_next : m_head) = links.m_next;
        (links.m_next ? Links(links.m_next).m_previous : m_tail) = links.m_previous;
        links.m_previous = links.m_next = nullptr;
        --m_count;
        return element;
    }
    void Steal(CLinkedObjectList& other) {
        m_head = std::exchange(other.m_head, nullptr);
        m_tail = std::exchange(other.m_tail, nullptr);
        m_count = std::exchange(other.m_count, 0);
    }

    T* m_head = nullptr;
    T* m_tail = nullptr;
    qsizetype m_count = 0;
};
