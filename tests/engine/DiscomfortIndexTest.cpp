/*
 * Checks the discomfort index from temperature and humidity to its class and its text. The factor
 * is tested first as a constant, then whole computations, then ClassifyDiscomfort and
 * DiscomfortText on plain integers, so a failure shows which stage changed. Several inputs are
 * chosen so that rounding in extended precision decides the result.
 */
#include "engine/DiscomfortIndex.h"

#include <gtest/gtest.h>

#include <limits>

namespace veldra {
namespace {

TEST(DiscomfortIndex, FactorIsFiveNinthsToSixtyFourBits) {
    const Extended k = FromConstant(kDiscomfortFactor);
    // 5/9 x 2^64 is 0x8E38E38E38E38E38 and a fraction of about 0.89, so the last digit rounds up
    // to 9.
    EXPECT_EQ(Decompose(k), (ExtendedParts{false, 0x8E38E38E38E38E39, -64}));
    EXPECT_EQ(k, Extended{5} / Extended{9});
    // Here the division is done in double, which keeps 53 bits; widening the quotient afterwards
    // cannot bring back the lost ones.
    EXPECT_NE(k, Extended{5.0 / 9.0}) << HexText(k);
}

struct DiscomfortCase {
    double temperature;
    double humidity;
    std::int32_t index;
    DiscomfortClass comfort;
};

TEST(DiscomfortIndex, WorkedValuesAndClassBorders) {
    using enum DiscomfortClass;
    // At temperature 0 the humidity product vanishes: (24 - 32) x 5/9 = -4.44 gives -4 for
    // humidity 0 and 100 alike. For 20/83, 16.6 + 40 + 24 = 80.6 and 48.6 x 5/9 = 27, the first
    // index above Comfortable.
    const DiscomfortCase cases[] = {
        {0, 0, -4, Comfortable},
        {0, 100, -4, Comfortable},
        {70, 100, 112, ExtremelyDangerous},
        {70, 0, 73, ExtremelyDangerous},
        {20, 74, 26, Comfortable},
        {20, 83, 27, ModerateUncomfortable},
        {22, 90, 31, ModerateUncomfortable},
        {22, 99, 32, VeryUncomfortable},
        {26, 87, 37, VeryUncomfortable},
        {27, 83, 38, ExtremelyUncomfortable},
        {40, 90, 60, ExtremelyUncomfortable},
        {43, 74, 61, ExtremelyDangerous},
        {30, 20, 32, VeryUncomfortable},
        {35, 10, 36, VeryUncomfortable},
        {10, 80, 11, Comfortable},
        {25, 40, 29, ModerateUncomfortable},
        {40, 50, 51, ExtremelyUncomfortable},
        {60, 60, 82, ExtremelyDangerous},
    };
    for (const DiscomfortCase& c : cases) {
        const std::int32_t index = ComputeDiscomfortIndex(c.temperature, c.humidity);
        EXPECT_EQ(index, c.index) << c.temperature << "/" << c.humidity;
        // Classifies the computed index, not the expected one, so a wrong index can fail both
        // checks.
        EXPECT_EQ(ClassifyDiscomfort(index), c.comfort) << index;
    }
}

TEST(DiscomfortIndex, HalvesFollowExtendedSteps) {
    // 13/90: s = 11.7 + 26 + 24 = 61.7 stored; (61.7 - 32) x K is exactly
    // 16.5 once stored, and the half goes to the even 16 (doubles give
    // 16.500000000000004 and 17). 43/30 gives exactly 50.5 -> 50.
    // 26/35: d is stored as 29.499999999999996, below the half -> 29.
    EXPECT_EQ(ComputeDiscomfortIndex(13, 90), 16);
    EXPECT_EQ(ComputeDiscomfortIndex(43, 30), 50);
    // In exact decimals 53.1 x 5/9 is 29.5, which would go to the even 30; only the stored value
    // just below the half gives 29.
    EXPECT_EQ(ComputeDiscomfortIndex(26, 35), 29);
}

// Every 32-bit index has a class: the lowest is open downwards, negatives included, and the
// highest upwards.
TEST(DiscomfortIndex, ClassRangesStartAndEndWhereStated) {
    using enum DiscomfortClass;
    const std::pair<std::int32_t, DiscomfortClass> cases[] = {
        {std::numeric_limits<std::int32_t>::min(), Comfortable},
        {-1, Comfortable},
        {26, Comfortable},
        {27, ModerateUncomfortable},
        {31, ModerateUncomfortable},
        {32, VeryUncomfortable},
        {37, VeryUncomfortable},
        {38, ExtremelyUncomfortable},
        {60, ExtremelyUncomfortable},
        {61, ExtremelyDangerous},
        {std::numeric_limits<std::int32_t>::max(), ExtremelyDangerous},
    };
    for (const auto& [index, comfort] : cases) {
        EXPECT_EQ(ClassifyDiscomfort(index), comfort) << index;
    }
}

TEST(DiscomfortIndex, TextIsDigitsThenSuffix) {
    EXPECT_EQ(DiscomfortText(32), "32 - Very Uncomfortable");
    EXPECT_EQ(DiscomfortText(112), "112 - Extremely Dangerous");
    EXPECT_EQ(DiscomfortText(-4), "-4 - Comfortable");
    EXPECT_EQ(DiscomfortText(0), "0 - Comfortable");
    EXPECT_EQ(DiscomfortText(29), "29 - Moderate Uncomfortable");
    EXPECT_EQ(DiscomfortText(60), "60 - Extremely Uncomfortable");
}

} // namespace
} // namespace veldra
