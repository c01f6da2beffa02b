#pragma once
#include "platform/Archive.h"

#include <memory>

// The stored form of an owning list of persistent objects: the count, then each element with its class tag.
namespace ObjectListStream {

// `list` hands out element pointers and counts them with GetCount.
template <class List> void Write(CArchive& ar, const List& list) {
    ar.WriteCount(quint32(list.GetCount()));
    for (auto at = list.begin(); at != list.end();) {
        auto* element = *at;
        if (++at != list.end())
            ar.PrefetchObject(*at);
        ar.WriteObject(element);
    }
}

// Hands each element read to `append`. An element that refers back to an object read before stays only where
// it was read first, and a null element is dropped, so no list owns an object twice or holds null.
template <class T, class Append> void Read(CArchive& ar, Append append) {
    constexpr qsizetype kSmallestElement = sizeof(quint16);
    for (quint32 count = ar.ReadCount(kSmallestElement); count > 0; --count) {
        CLoadedObject<T> loaded = ar.ReadObject<T>();
        if (loaded.owned)
            append(std::move(loaded.owned));
    }
}

} // namespace ObjectListStream
