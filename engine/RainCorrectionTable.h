#pragma once

#include "Extended.h"

#include <array>
#include <limits>

namespace veldra {

inline constexpr int kMaxRainDays = 20;

// One rainfall band: rainfall strictly above `lowerExcluded` and strictly
// below `upperExcluded` (both bounds excluded). `factors[d - 1]` applies when
// the days since rain equal d, for d = 1 .. lastDay; more than `lastDay`
// days gives the factor 1.0. Entries past `lastDay` are unused and hold 1.0.
//
// The decimal bounds and factors are long double literals, i.e. the
// extended value nearest to the decimal (not the nearest double); 0, 38.5,
// 0.0, 0.5 and 1.0 are exact.
struct RainBand {
    Extended lowerExcluded;
    Extended upperExcluded;
    int lastDay;
    std::array<Extended, kMaxRainDays> factors;
};

inline constexpr Extended kNoRainUpperBound = std::numeric_limits<Extended>::infinity();

// clang-format off
inline constexpr std::array<RainBand, 13> RainCorrectionTable{{
    { 0.0L,  2.7L,  2, {0.7L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    { 2.7L,  5.3L,  3, {0.6L, 0.8L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    { 5.3L,  7.7L,  4, {0.5L, 0.7L, 0.9L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    { 7.7L, 10.3L,  5, {0.4L, 0.6L, 0.8L, 0.9L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    {10.3L, 12.9L,  6, {0.4L, 0.6L, 0.7L, 0.8L, 0.9L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    {12.9L, 15.4L,  6, {0.3L, 0.5L, 0.7L, 0.8L, 0.8L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    {15.4L, 20.6L,  8, {0.2L, 0.5L, 0.6L, 0.7L, 0.8L, 0.8L, 0.9L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    {20.6L, 25.6L,  8, {0.2L, 0.4L, 0.5L, 0.7L, 0.7L, 0.8L, 0.9L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    {25.6L, 38.5L, 10, {0.1L, 0.3L, 0.4L, 0.6L, 0.6L, 0.7L, 0.8L, 0.8L, 0.9L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    {38.5L, 51.2L, 12, {0.0L, 0.2L, 0.4L, 0.5L, 0.5L, 0.6L, 0.7L, 0.7L, 0.8L, 0.8L, 0.9L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    {51.2L, 63.9L, 15, {0.0L, 0.2L, 0.3L, 0.4L, 0.5L, 0.6L, 0.7L, 0.7L, 0.7L, 0.7L, 0.8L, 0.8L, 0.9L, 0.9L, 0.9L, 1.0L, 1.0L, 1.0L, 1.0L, 1.0L}},
    {63.9L, 76.6L, 20, {0.0L, 0.1L, 0.2L, 0.3L, 0.4L, 0.5L, 0.6L, 0.6L, 0.7L, 0.7L, 0.8L, 0.8L, 0.8L, 0.8L, 0.8L, 0.9L, 0.9L, 0.9L, 0.9L, 0.9L}},
    {76.6L, kNoRainUpperBound,
                   20, {0.0L, 0.0L, 0.1L, 0.2L, 0.4L, 0.5L, 0.6L, 0.6L, 0.6L, 0.6L, 0.7L, 0.7L, 0.8L, 0.8L, 0.8L, 0.9L, 0.9L, 0.9L, 0.9L, 0.9L}},
}};
// clang-format on

// A rainfall of exactly 38.5 mm lies on a bound shared by two bands and so
// in neither; it is counted to the lower band (band 9, the higher factors).
inline constexpr Extended kSharedRainBound = 38.5L;
inline constexpr int kSharedRainBoundBand = 8; // zero-based: band 9

} // namespace veldra
