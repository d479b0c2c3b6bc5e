#include "engine/Rounding.h"
#include "engine/FloatingPointError.h"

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

// The rating and the discomfort index are held in 32 bits: a value whose
// rounding leaves that range is refused as one beyond 64 bits is, never
// wrapped into another rating (-2.2e9 once came out as 2061634002, Red).
TEST(Rounding, ThirtyTwoBitResultsEndAtTheirRange) {
    const std::pair<double, std::int32_t> held[] = {
        {2147483647.0, 2147483647},
        {2147483647.4999998, 2147483647}, // the double below the half
        {2147483646.5, 2147483646},       // the even neighbour
        {-2147483648.0, -2147483648},
        {-2147483648.5, -2147483648}, // a half that goes to the even end
        {75.5, 76},
    };
    for (const auto& [value, rounded] : held) {
        EXPECT_EQ(RoundHalfToEven32(value), rounded) << value;
    }
    // 2147483647.5 rounds to the even 2^31; -2147483649.5 to -2^31 - 2.
    for (const double value : {2147483647.5, 2147483648.0, -2147483649.0, -2147483649.5, -2.2e9,
                               0x1p62, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            RoundHalfToEven32(value);
            ADD_FAILURE() << "no error for " << value;
        } catch (const FloatingPointError& error) {
            EXPECT_STREQ(error.what(), "Invalid floating point operation") << value;
        }
    }
}

} // namespace
} // namespace veldra
