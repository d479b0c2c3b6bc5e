#include "engine/FireDangerIndex.h"
#include "engine/FloatingPointError.h"
#include "engine/Rounding.h"
#include "tests/engine/HexDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace veldra {
namespace {

struct RatedCase {
    WeatherReadings readings;
    double approxIndex; // to three decimals
    std::int64_t rating;
};

void PrintTo(const RatedCase& c, std::ostream* os) {
    const WeatherReadings& r = c.readings;
    *os << r.temperature << "/" << r.humidity << "/" << r.windSpeed << "/" << r.daysSinceRain << "/"
        << r.rainfall;
}

class WorkedReadings : public ::testing::TestWithParam<RatedCase> {};

TEST_P(WorkedReadings, GiveTheirIndexAndRating) {
    const RatedCase& c = GetParam();
    const double index = ComputeFireDangerIndex(c.readings);
    EXPECT_NEAR(index, c.approxIndex, 0.0005) << Hex(index);
    EXPECT_EQ(RoundHalfToEven(index), c.rating) << Hex(index);
}

INSTANTIATE_TEST_SUITE_P(FireDangerIndex, WorkedReadings,
                         ::testing::Values(RatedCase{{30, 20, 15, 5, 1}, 64.985, 65},
                                           RatedCase{{35, 10, 30, 3, 40}, 33.6, 34},
                                           RatedCase{{20, 60, 5, 1, 10}, 13.630, 14},
                                           RatedCase{{40, 15, 50, 25, 100}, 107.106, 107},
                                           RatedCase{{15, 80, 10, 2, 30}, 7.836, 8},
                                           RatedCase{{28, 30, 20, 4, 6}, 57.614, 58},
                                           RatedCase{{32, 25, 44, 7, 70}, 54.027, 54},
                                           RatedCase{{0, 0, 0, 10, 1}, 32.409, 32},
                                           RatedCase{{0, 100, 0, 10, 1}, -6.985, -7},
                                           RatedCase{{70, 0, 46, 10, 1}, 143.470, 143}));

TEST(FireDangerIndex, StepsGiveExactValuesWhereTheDecimalIsExact) {
    EXPECT_EQ(BurningIndex(35, 10), 64.0);
    EXPECT_EQ(BurningIndex(3, 90), 0.0);
    EXPECT_EQ(ComputeFireDangerIndex({35, 10, 30, 3, 40}), 33.6) << "84 x 0.4 stored";
    // 5 x 0.5: the half rounds down to the even 2.
    const double index = ComputeFireDangerIndex({3, 90, 5, 1, 6});
    EXPECT_EQ(index, 2.5) << Hex(index);
    EXPECT_EQ(RoundHalfToEven(index), 2);
}

// Readings whose exact decimal index is a whole number plus one half. The
// extended steps with their stores decide on which side of the half the
// double falls; plain doubles or exact decimals decide otherwise.
struct HalfCase {
    double temperature;
    double humidity;
    double expected; // the exact double the steps yield
    std::int64_t rating;
};

TEST(FireDangerIndex, HalvesFollowExtendedSteps) {
    const HalfCase cases[] = {
        {10, 56, 20.5, 20},                     // exactly the half, even below
        {30, 6, 60.5, 60},                      // exactly the half, even below
        {6, 33, std::nextafter(25.5, 0.0), 25}, // one ulp below the half
        {8, 94, std::nextafter(3.5, 0.0), 3},   // one ulp below the half
    };
    for (const HalfCase& c : cases) {
        const double index = ComputeFireDangerIndex({c.temperature, c.humidity, 0, 10, 1});
        EXPECT_EQ(index, c.expected) << c.temperature << "/" << c.humidity << ": got " << Hex(index)
                                     << " want " << Hex(c.expected);
        EXPECT_EQ(RoundHalfToEven(index), c.rating) << c.temperature << "/" << c.humidity;
    }
}

TEST(FireDangerIndex, PlainDoubleArithmeticWouldRateHalvesDifferently) {
    // The same formula in doubles only: shows what the extended steps guard
    // against (21, 61, 26 and 4 instead of 20, 60, 25 and 3).
    auto doubleOnly = [](double t, double h) {
        const double tt = (t - 3) * 6.7;
        const double ht = (90 - h) * 2.6;
        const double d = tt - ht;
        return (d / 2 + ht) / 3.3;
    };
    EXPECT_EQ(RoundHalfToEven(doubleOnly(10, 56)), 21);
    EXPECT_EQ(RoundHalfToEven(doubleOnly(8, 94)), 4);
    EXPECT_EQ(RoundHalfToEven(ComputeFireDangerIndex({10, 56, 0, 10, 1})), 20);
    EXPECT_EQ(RoundHalfToEven(ComputeFireDangerIndex({8, 94, 0, 10, 1})), 3);
}

TEST(FireDangerIndex, WindAllowanceChangesAtLowerBounds) {
    const double burning = BurningIndex(25, 40);
    EXPECT_NEAR(burning, 42.030, 0.0005);
    const struct {
        double wind;
        int allowance;
    } cases[] = {{0, 0},   {2.999, 0},   {3, 5},   {8.999, 5},   {9, 10},  {16.999, 10},
                 {17, 15}, {25.999, 15}, {26, 20}, {32.999, 20}, {33, 25}, {36.999, 25},
                 {37, 30}, {41.999, 30}, {42, 35}, {45.999, 35}, {46, 40}, {200, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyWindCorrection(burning, c.wind), burning + c.allowance) << "wind " << c.wind;
        EXPECT_NEAR(ComputeFireDangerIndex({25, 40, c.wind, 10, 1}), 42.030 + c.allowance, 0.0005)
            << "wind " << c.wind;
    }
}

TEST(FireDangerIndex, NegativeWindCountsAsCalm) {
    const double burning = BurningIndex(25, 40);
    EXPECT_EQ(ApplyWindCorrection(burning, -0.001), burning);
    EXPECT_EQ(ApplyWindCorrection(burning, -50), burning);
}

struct RainCase {
    double rainfall;
    double days;
    double factor; // the table factor the cell must apply
};

// Rain factor as a product with 1.0, exact: the cell's factor is recovered
// from an index of exactly 100, whose product with any factor is exact in
// the extended format and rounds to the double nearest the decimal.
double FactorApplied(double rainfall, double days) {
    return ApplyRainCorrection(100, rainfall, days);
}

TEST(FireDangerIndex, RainfallNearestDoublesToBoundsFallInTheirBands) {
    // Band factors at days 1 identify the band: 0.7, 0.6, 0.5, 0.4, 0.4, 0.3,
    // 0.2, 0.2, 0.1, 0.0, 0.0, 0.0, 0.0. Days 2 tells bands 4/5, 7/8, 10-13
    // apart: 0.6, 0.6, 0.5, 0.4, 0.2, 0.2, 0.1, 0.0.
    const RainCase cases[] = {
        {2.7, 2, 80},   // above 2.7: band 2
        {5.3, 2, 80},   // below 5.3: band 2
        {7.7, 5, 90},   // above 7.7: band 4 (day 5 is 0.9; band 3 would be 1.0)
        {10.3, 6, 90},  // above 10.3: band 5 (day 6 is 0.9; band 4 would be 1.0)
        {12.9, 1, 30},  // above 12.9: band 6
        {15.4, 7, 90},  // above 15.4: band 7 (band 6 would be 1.0)
        {20.6, 2, 40},  // above 20.6: band 8
        {25.6, 9, 90},  // above 25.6: band 9 (band 8 would be 1.0)
        {51.2, 13, 90}, // above 51.2: band 11 (band 10 would be 1.0)
        {63.9, 13, 90}, // below 63.9: band 11 (band 12 would be 0.8)
        {76.6, 2, 10},  // below 76.6: band 12 (band 13 would be 0.0)
    };
    for (const RainCase& c : cases) {
        EXPECT_EQ(FactorApplied(c.rainfall, c.days), c.factor)
            << "rainfall " << c.rainfall << " days " << c.days;
    }
}

TEST(FireDangerIndex, RainfallEdgesScaleTheWindCorrectedIndex) {
    const double corrected = ApplyWindCorrection(BurningIndex(30, 30), 30);
    EXPECT_NEAR(corrected, 71.045, 0.0005);
    const struct {
        double rainfall;
        double days;
        double approx;
    } cases[] = {{2.699, 1, 49.732}, {2.7, 1, 42.627}, {5.3, 1, 42.627},   {5.301, 1, 35.523},
                 {38.499, 1, 7.105}, {38.501, 1, 0},   {76.6, 2, 7.105},   {76.601, 2, 0},
                 {1, 1, 49.732},     {1, 2, 63.941},   {1, 2.5, 71.045},   {1, 3, 71.045},
                 {80, 19, 63.941},   {80, 20, 63.941}, {80, 20.5, 71.045}, {80, 21, 71.045}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ComputeFireDangerIndex({30, 30, 30, c.days, c.rainfall}), c.approx, 0.0005)
            << "rainfall " << c.rainfall << " days " << c.days;
    }
}

TEST(FireDangerIndex, EveryCellOfTheRainTableAppliesItsFactor) {
    // One rainfall inside each band, and the table as published.
    const double inside[13] = {1, 4, 6, 9, 11, 14, 18, 23, 30, 45, 57, 70, 100};
    const int lastDay[13] = {2, 3, 4, 5, 6, 6, 8, 8, 10, 12, 15, 20, 20};
    const int tenths[13][20] = {
        {7, 9},
        {6, 8, 9},
        {5, 7, 9, 9},
        {4, 6, 8, 9, 9},
        {4, 6, 7, 8, 9, 9},
        {3, 5, 7, 8, 8, 9},
        {2, 5, 6, 7, 8, 8, 9, 9},
        {2, 4, 5, 7, 7, 8, 9, 9},
        {1, 3, 4, 6, 6, 7, 8, 8, 9, 9},
        {0, 2, 4, 5, 5, 6, 7, 7, 8, 8, 9, 9},
        {0, 2, 3, 4, 5, 6, 7, 7, 7, 7, 8, 8, 9, 9, 9},
        {0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9},
        {0, 0, 1, 2, 4, 5, 6, 6, 6, 6, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9},
    };
    for (int band = 0; band < 13; ++band) {
        for (int day = 1; day <= 21; ++day) {
            const double want = day > lastDay[band] ? 100 : 10.0 * tenths[band][day - 1];
            EXPECT_EQ(FactorApplied(inside[band], day), want)
                << "band " << band + 1 << " day " << day;
        }
    }
}

TEST(FireDangerIndex, FirstDayAfterHeavyRainZeroesTheIndex) {
    for (double rainfall : {38.6, 51.3, 64.0, 76.7, 500.0}) {
        EXPECT_EQ(ComputeFireDangerIndex({70, 0, 200, 1, rainfall}), 0) << rainfall;
    }
    EXPECT_EQ(ComputeFireDangerIndex({70, 0, 200, 2, 80}), 0);
}

TEST(FireDangerIndex, ReadingsOutsideTheRainTableAreDecidedTheDocumentedWay) {
    // No rain on record: no reduction.
    EXPECT_EQ(FactorApplied(0, 1), 100);
    EXPECT_EQ(FactorApplied(-3, 1), 100);
    // 38.5 itself counts to band 9 (factor 0.1 on day 1; band 10 gives 0).
    EXPECT_EQ(FactorApplied(38.5, 1), 10);
    // Days below 1 use day 1; fractions move up to the next whole day.
    EXPECT_EQ(FactorApplied(1, 0), 70);
    EXPECT_EQ(FactorApplied(1, -4), 70);
    EXPECT_EQ(FactorApplied(1, 0.5), 70);
    EXPECT_EQ(FactorApplied(1, 1.5), 90);
    EXPECT_EQ(FactorApplied(80, 4.2), 40);
}

TEST(FireDangerIndex, HugeReadingsOverflowWhenATermIsStored) {
    EXPECT_THROW(BurningIndex(1e308, 0), FloatingPointError);
    EXPECT_THROW(BurningIndex(0, -1e308), FloatingPointError);
    // Each term fits, their difference does not.
    EXPECT_THROW(BurningIndex(2.5e307, 1e307), FloatingPointError);
}

} // namespace
} // namespace veldra
