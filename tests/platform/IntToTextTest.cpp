#include "platform/IntToText.h"

#include <gtest/gtest.h>

#include <limits>

namespace veldra {
namespace {

TEST(IntToText, DigitsWithHyphenMinusOnly) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(32), "32");
    EXPECT_EQ(IntToText(-7), "-7");
    EXPECT_EQ(IntToText(1234567), "1234567");
    EXPECT_EQ(IntToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

} // namespace
} // namespace veldra
