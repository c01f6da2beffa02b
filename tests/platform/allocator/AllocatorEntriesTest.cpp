// The allocator entries every program exports (platform/allocator): every library's operator new is the program's,
// which takes its blocks through malloc from mimalloc, keeps the standard's promises (alignment, the new-handler,
// bad_alloc or null) and frees them through free.
#include <QFileInfo>
#include <cstdint>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <mimalloc.h>
#include <new>

namespace {

constexpr std::size_t kImpossible = SIZE_MAX / 2;

// The file that the symbol a library would bind to by that name lies in.
QString FileOfSymbol(const char* name) {
    void* const symbol = dlsym(RTLD_DEFAULT, name);
    Dl_info info{};
    if (!symbol || dladdr(symbol, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

TEST(AllocatorEntries, EveryLibrarysNewAndDeleteAreTheProgramsOwn) {
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    for (const char* name : {"_Znwm", "_Znam", "_ZdlPv", "_ZdlPvm", "_ZdaPv", "_ZnwmSt11align_val_t"})
        EXPECT_EQ(FileOfSymbol(name), program) << name;
    EXPECT_EQ(FileOfSymbol("reallocarray"), program);
}

TEST(AllocatorEntries, ObjectsComeFromMimalloc) {
    const auto object = std::make_unique<std::uint64_t[]>(1000);
    EXPECT_TRUE(mi_is_in_heap_region(object.get()));
}

// Sizes that are multiples of their alignment included, which mimalloc 2.0.9 itself misaligns from 256 bytes up.
TEST(AllocatorEntries, AnOveralignedObjectKeepsItsAlignment) {
    struct alignas(256) Aligned {
        char bytes[300];
    };
    for (int i = 0; i < 16; ++i) {
        const auto object = std::make_unique<Aligned>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(object.get()) % 256, 0u);
    }
    for (const std::size_t align : {32, 64, 128, 256, 512, 1024, 4096})
        for (const std::size_t size : {std::size_t(0), std::size_t(1), align, 2 * align, 4 * align, 3 * align + 1}) {
            void* blocks[20];
            for (void*& block : blocks) {
                block = ::operator new(size, std::align_val_t(align));
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % align, 0u) << size << " bytes on " << align;
            }
            for (void* block : blocks)
                ::operator delete(block, std::align_val_t(align));
        }
}

TEST(AllocatorEntries, ABlockThatCannotBeHadIsBadAllocOrNull) {
    EXPECT_THROW(static_cast<void>(::operator new(kImpossible)), std::bad_alloc);
    EXPECT_THROW(static_cast<void>(::operator new[](kImpossible)), std::bad_alloc);
    EXPECT_THROW(static_cast<void>(::operator new(kImpossible, std::align_val_t(64))), std::bad_alloc);
    EXPECT_EQ(::operator new(kImpossible, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](kImpossible, std::nothrow), nullptr);
    EXPECT_EQ(::operator new(kImpossible, std::align_val_t(64), std::nothrow), nullptr);
}

int g_handlerCalls = 0;

TEST(AllocatorEntries, TheNewHandlerRunsBeforeEachNewTry) {
    g_handlerCalls = 0;
    // A handler that frees nothing and gives up on its third call.
    std::set_new_handler([] {
        if (++g_handlerCalls == 3)
            std::set_new_handler(nullptr);
    });
    EXPECT_THROW(static_cast<void>(::operator new(kImpossible)), std::bad_alloc);
    EXPECT_EQ(g_handlerCalls, 3);
    std::set_new_handler(nullptr);
}

} // namespace
