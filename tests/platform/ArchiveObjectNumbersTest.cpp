#include "platform/ArchiveObjectNumbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Addresses laid out as a model's objects may be: packed as closely as objects can lie, one heap block apart, and
// a megabyte apart (each in a part of memory of its own, so that the table of those parts grows).
struct Layout {
    const char* name;
    std::uintptr_t stride;
    quint32 objects;
};

class ArchiveObjectNumbersTest : public ::testing::TestWithParam<Layout> {
protected:
    static quint32 Count() { return GetParam().objects; }

    static const void* Object(quint32 i) {
        return reinterpret_cast<const void*>(std::uintptr_t(0x7f0000000000) + i * GetParam().stride);
    }
    // Every third number goes to a class, as class tags share the numbering.
    static quint32 NumberOf(quint32 i) { return i + i / 2 + 1; }
};

TEST_P(ArchiveObjectNumbersTest, AnObjectHasNoNumberUntilItIsAdded) {
    ArchiveObjectNumbers numbers;
    for (quint32 i = 0; i < Count(); ++i) {
        ASSERT_EQ(numbers.Find(Object(i)), 0u) << "object " << i << " is new";
        numbers.Add(Object(i), NumberOf(i));
    }
    EXPECT_EQ(numbers.Find(Object(Count())), 0u);
}

// An object written again is found with its number, also after objects added once the first one was found.
TEST_P(ArchiveObjectNumbersTest, AnObjectWrittenAgainIsFoundWithItsNumber) {
    ArchiveObjectNumbers numbers;
    for (quint32 i = 0; i < Count(); ++i)
        numbers.Add(Object(i), NumberOf(i));
    ASSERT_EQ(numbers.Find(Object(Count() / 3)), NumberOf(Count() / 3));
    for (quint32 i = Count(); i < 2 * Count(); ++i) {
        ASSERT_EQ(numbers.Find(Object(i)), 0u) << "object " << i << " is new";
        numbers.Add(Object(i), NumberOf(i));
    }
    for (quint32 i = 0; i < 2 * Count(); ++i)
        ASSERT_EQ(numbers.Find(Object(i)), NumberOf(i)) << "object " << i;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArchiveObjectNumbersTest,
                         ::testing::Values(Layout{"packed", 8, 50'000}, Layout{"blocks", 112, 50'000},
                                           Layout{"spread", 1 << 20, 5'000}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
