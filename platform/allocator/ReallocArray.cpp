// reallocarray for every library of the program, through realloc. mimalloc's library exports one of its own
// beside realloc, and a tool that puts its allocator in place of mimalloc's (valgrind's memcheck) replaces realloc
// but not reallocarray: libX11 (a window's title) would then hand the tool's blocks to mimalloc. A program exports
// this definition, which comes before any library's.
#include <cerrno>
#include <cstdlib>

extern "C" void* reallocarray(void* block, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return std::realloc(block, bytes);
}
