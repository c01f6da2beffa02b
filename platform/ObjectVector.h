#pragma once
#include "platform/InlineVector.h"
#include "platform/ObjectListStream.h"

#include <QtGlobal>
#include <memory>

// An owning vector of persistent objects of T for the many short lists of a large model: the first N element
// pointers are held in place, so a short list takes no heap block of its own. It deletes its elements and is
// stored as an object list. Iteration and the accessors are those of CObjectList; as with it, a const vector
// still hands out its elements for change.
template <class T, std::size_t N> class CObjectVector {
public:
    using iterator = T* const*;
    using const_iterator = T* const*;

    CObjectVector() = default;
    CObjectVector(CObjectVector&&) noexcept = default;
    CObjectVector& operator=(CObjectVector&& other) noexcept {
        if (this != &other) {
            RemoveAll();
            m_items = std::move(other.m_items);
        }
        return *this;
    }
    ~CObjectVector() { RemoveAll(); }

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    qsizetype GetCount() const { return qsizetype(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // Null when the vector is empty.
    T* GetHead() const { return m_items.empty() ? nullptr : m_items.front(); }
    T* GetTail() const { return m_items.empty() ? nullptr : m_items.back(); }
    // Null when the index is outside the vector.
    T* GetAt(qsizetype index) const { return index < 0 || index >= GetCount() ? nullptr : m_items[index]; }

    // Returns the element it took over.
    T* AddTail(std::unique_ptr<T> element) {
        m_items.push_back(element.get());
        return element.release();
    }
    // Deletes every element.
    void RemoveAll() {
        for (T* element : m_items)
            delete element;
        m_items.clear();
    }

    // Reading appends to the elements already held (see ObjectListStream::Read).
    void Serialize(CArchive& ar) {
        if (ar.IsStoring())
            ObjectListStream::Write(ar, *this);
        else
            ObjectListStream::Read<T>(ar, [this](std::unique_ptr<T> element) { AddTail(std::move(element)); });
    }

private:
    InlineVector<T*, N> m_items;
};
