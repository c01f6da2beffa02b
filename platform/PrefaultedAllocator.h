#pragma once
#include <cstddef>
#include <memory>

// Maps the pages of a large block that is about to be written whole in one call, instead of taking a page
// fault on the first touch of each page: under virtualisation a fault costs several microseconds. Blocks
// under 256 KB, and systems that cannot do it, are left alone.
void PrefaultForWrite(void* data, std::size_t bytes);

// An allocator for large tables filled as soon as they are made.
template <class T> struct PrefaultedAllocator {
    using value_type = T;

    PrefaultedAllocator() = default;
    template <class U> PrefaultedAllocator(const PrefaultedAllocator<U>&) {}

    T* allocate(std::size_t count) {
        T* data = std::allocator<T>().allocate(count);
        PrefaultForWrite(data, count * sizeof(T));
        return data;
    }
    void deallocate(T* data, std::size_t count) { std::allocator<T>().deallocate(data, count); }

    template <class U> bool operator==(const PrefaultedAllocator<U>&) const { return true; }
};
