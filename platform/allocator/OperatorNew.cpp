// operator new and delete for every library of the program, through malloc and free. mimalloc's library exports
// operators of its own that reach its heaps without malloc, so a tool that records the program's allocations by
// taking malloc's place (heaptrack) would see none of the program's objects. A program exports these definitions,
// which come before any library's; mimalloc still serves every block through malloc.
#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Tries the allocation until it succeeds, calling the new-handler between tries; bad_alloc where there is none.
template <class Attempt> void* AllocateOrThrow(Attempt attempt) {
    for (;;) {
        if (void* block = attempt())
            return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* Allocate(std::size_t bytes) {
    return AllocateOrThrow([bytes] { return std::malloc(bytes ? bytes : 1); });
}

void* AllocateAligned(std::size_t bytes, std::align_val_t alignment) {
    const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    // mimalloc 2.0.9 hands out a block of 256, 512 or 1024 bytes asked with an alignment of 256 bytes or more as a
    // plain block of that size, which lies on 128 bytes only. Asked a byte larger, it aligns the block.
    const std::size_t asked = bytes % align == 0 ? bytes + 1 : bytes;
    return AllocateOrThrow([asked, align]() -> void* {
        void* block = nullptr;
        return posix_memalign(&block, align, asked) == 0 ? block : nullptr;
    });
}

template <class Allocation> void* OrNull(Allocation allocation) noexcept {
    try {
        return allocation();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t bytes) {
    return Allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return Allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return OrNull([bytes] { return Allocate(bytes); });
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return OrNull([bytes] { return Allocate(bytes); });
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return AllocateAligned(bytes, alignment);
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
    return AllocateAligned(bytes, alignment);
}
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return OrNull([bytes, alignment] { return AllocateAligned(bytes, alignment); });
}
void* operator new[](std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return OrNull([bytes, alignment] { return AllocateAligned(bytes, alignment); });
}

void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
