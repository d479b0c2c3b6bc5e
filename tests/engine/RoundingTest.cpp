#include "Rounding.h"
#include "FloatingPointError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace veldra {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, std::int64_t> cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-0.5, 0},
        {0.5, 0},
        {1.5, 2},
        {20.5, 20},
        {45.5, 46},
        {75.5, 76},
        {-3.5, -4},
        {2.4999999999999996, 2},
        {0x1p52 + 1, 4503599627370497},
        {-0.0, 0},
        {0x1.fffffffffffffp62, 0x7ffffffffffffc00},
    };
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
    }
    EXPECT_EQ(RoundHalfToEven(std::nextafter(20.5, 21.0)), 21);
    EXPECT_EQ(RoundHalfToEven(std::nextafter(3.5, 0.0)), 3);
    EXPECT_EQ(RoundHalfToEven(-0x1p63), std::numeric_limits<std::int64_t>::min());
}

TEST(Rounding, NanAndOutOfRangeRaiseInvalidOperation) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(), 0x1p63, -0x1p64,
                         std::numeric_limits<double>::infinity(), 1e300}) {
        try {
            RoundHalfToEven(value);
            ADD_FAILURE() << "no error for " << value;
        } catch (const FloatingPointError& error) {
            EXPECT_STREQ(error.what(), "Invalid floating point operation");
        }
    }
}

} // namespace
} // namespace veldra
