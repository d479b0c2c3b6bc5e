#include "platform/IntToText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace veldra {
namespace {

TEST(IntToText, DigitsWithHyphenMinusOnly) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(32), "32");
    EXPECT_EQ(IntToText(-7), "-7");
    EXPECT_EQ(IntToText(1234567), "1234567");
    EXPECT_EQ(IntToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Small values take a shortcut; each must read as the library writes it.
TEST(IntToText, SmallValuesAsTheLibraryWritesThem) {
    IntTextBuffer buffer{};
    for (std::int64_t value = -150; value <= 1500; ++value) {
        ASSERT_EQ(IntToText(value, buffer), std::to_string(value));
    }
}

} // namespace
} // namespace veldra
