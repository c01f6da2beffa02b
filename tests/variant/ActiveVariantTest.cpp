// Built once per variant object file, with TESSARO_EXPECTED_VARIANT naming the value that object picks.
#include "variant/VariantTraits.h"

#include <gtest/gtest.h>

TEST(ActiveVariant, TESSARO_EXPECTED_VARIANT) {
    EXPECT_TRUE(VariantTraits::Active() == VariantTraits::TESSARO_EXPECTED_VARIANT());
    EXPECT_EQ(&VariantTraits::Active(), &VariantTraits::Active());
}
