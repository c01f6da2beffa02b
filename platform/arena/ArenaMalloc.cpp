// The C library's allocation functions in place of its own: a block asked for while a ProjectArena scope lives on
// the thread comes from that arena, every other block from the C library's heap, and each block goes back where
// it came from. Aligned allocations are left to the C library's own functions; their blocks are its heap's.
#include "platform/ProjectArena.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TESSARO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TESSARO_SANITIZED 1
#endif
#endif

// The sanitizers bring allocators of their own.
#ifndef TESSARO_SANITIZED

namespace {

// One heap for every thread, the main thread's: the heaps the C library would make for other threads keep what
// their threads freed at their tops for good (their work beside a save or a build, say), where freeing a project
// gives back only the main heap's.
const int g_oneHeap = mallopt(M_ARENA_MAX, 1);

} // namespace

extern "C" {

void* __libc_malloc(std::size_t bytes);
void __libc_free(void* block);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t bytes);

void* malloc(std::size_t bytes) {
    if (void* block = ProjectArena::Allocate(bytes))
        return block;
    return __libc_malloc(bytes);
}

void free(void* block) {
    if (ProjectArena::Holds(block))
        ProjectArena::Free(block);
    else
        __libc_free(block);
}

void* calloc(std::size_t count, std::size_t size) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    if (void* block = ProjectArena::Allocate(bytes))
        return std::memset(block, 0, bytes);
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t bytes) {
    if (!block)
        return malloc(bytes);
    if (!ProjectArena::Holds(block))
        return __libc_realloc(block, bytes);
    if (bytes == 0) {
        ProjectArena::Free(block);
        return nullptr;
    }
    const std::size_t usable = ProjectArena::UsableSize(block);
    if (bytes <= usable)
        return block;
    void* moved = malloc(bytes);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, usable);
    ProjectArena::Free(block);
    return moved;
}

std::size_t malloc_usable_size(void* block) {
    if (ProjectArena::Holds(block))
        return ProjectArena::UsableSize(block);
    using UsableSizeFunction = std::size_t (*)(void*);
    static const auto heapUsableSize = reinterpret_cast<UsableSizeFunction>(dlsym(RTLD_NEXT, "malloc_usable_size"));
    return heapUsableSize ? heapUsableSize(block) : 0;
}

} // extern "C"

#endif
