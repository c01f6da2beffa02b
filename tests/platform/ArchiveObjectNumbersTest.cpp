#include "platform/ArchiveObjectNumbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Addresses laid out as a model's objects may be: packed closer than a heap block, one block apart, and a
// power-of-two span apart (so that many share a home slot of a table of that span).
struct Layout {
    const char* name;
    std::uintptr_t stride;
};

class ArchiveObjectNumbersTest : public ::testing::TestWithParam<Layout> {};

TEST_P(ArchiveObjectNumbersTest, KeepsEveryObjectsNumberThroughGrowth) {
    constexpr quint32 kObjects = 50'000;
    const std::uintptr_t base = std::uintptr_t(0x7f0000000000);
    const std::uintptr_t stride = GetParam().stride;
    ArchiveObjectNumbers numbers;
    for (quint32 i = 0; i < kObjects; ++i) {
        quint32& number = numbers[reinterpret_cast<const void*>(base + i * stride)];
        ASSERT_EQ(number, 0u) << "object " << i << " was new";
        number = i + 1;
    }
    for (quint32 i = 0; i < kObjects; ++i)
        ASSERT_EQ(numbers[reinterpret_cast<const void*>(base + i * stride)], i + 1) << "object " << i;
    EXPECT_EQ(numbers[reinterpret_cast<const void*>(base + kObjects * stride)], 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ArchiveObjectNumbersTest,
                         ::testing::Values(Layout{"packed", 8}, Layout{"blocks", 112}, Layout{"spans", 1 << 20}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
