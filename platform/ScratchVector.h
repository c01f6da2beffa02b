#pragma once
#include "platform/ProjectArena.h"

#include <cstddef>
#include <vector>

// An empty vector for work that runs many times over on one thread (a check of every network of a large project),
// taken from the thread's spare vectors of its type and given back, emptied, when it goes: the work then reuses the
// room of the last run instead of allocating its own each time. Vectors that grew beyond kLargestKept elements are
// not kept, nor those a document's arena gave (the spares serve the thread, not one document).
template <class T> class ScratchVector {
public:
    static constexpr std::size_t kLargestKept = 4096;

    ScratchVector() {
        const ProjectArena::Scope outside(nullptr);
        std::vector<std::vector<T>>& spares = Spares();
        if (!spares.empty()) {
            m_items.swap(spares.back());
            spares.pop_back();
        }
    }
    ~ScratchVector() {
        if (m_items.capacity() > kLargestKept || ProjectArena::Holds(m_items.data()))
            return;
        const ProjectArena::Scope outside(nullptr);
        m_items.clear();
        Spares().push_back(std::move(m_items));
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return m_items; }
    const std::vector<T>& operator*() const { return m_items; }
    std::vector<T>* operator->() { return &m_items; }

private:
    static std::vector<std::vector<T>>& Spares() {
        thread_local std::vector<std::vector<T>> spares;
        return spares;
    }

    std::vector<T> m_items;
};
