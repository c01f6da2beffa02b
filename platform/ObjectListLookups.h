#pragma once
#include "platform/Archive.h"
#include "platform/ObjectListStream.h"

#include <iterator>
#include <memory>

// What the owning lists share, built on their own begin/end, GetCount, TakeAt and AddTail: the lookups and the
// stored form.
template <class List, class T> class ObjectListLookups {
public:
    // end() when the element is not in the list or the index is outside it.
    auto Find(const T* element) {
        auto found = Self().begin();
        while (found != Self().end() && *found != element)
            ++found;
        return found;
    }
    auto FindIndex(qsizetype index) {
        if (index < 0 || index >= Self().GetCount())
            return Self().end();
        return std::next(Self().begin(), index);
    }
    // Null when the index is outside the list.
    T* GetAt(qsizetype index) const {
        if (index < 0 || index >= Self().GetCount())
            return nullptr;
        return *std::next(Self().begin(), index);
    }
    // Null when the element is not in the list.
    std::unique_ptr<T> Take(const T* element) {
        const auto found = Find(element);
        return found == Self().end() ? nullptr : Self().TakeAt(found);
    }

    // Reading appends to the elements already held (see ObjectListStream::Read).
    void Serialize(CArchive& ar) {
        if (ar.IsStoring())
            ObjectListStream::Write(ar, Self());
        else
            ObjectListStream::Read<T>(ar, [this](std::unique_ptr<T> element) { Self().AddTail(std::move(element)); });
    }

private:
    List& Self() { return static_cast<List&>(*this); }
    const List& Self() const { return static_cast<const List&>(*this); }
};
