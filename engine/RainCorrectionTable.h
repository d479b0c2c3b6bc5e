#pragma once

#include "engine/ExtendedConstant.h"

#include <array>
#include <cstdint>

namespace veldra {

inline constexpr int kMaxRainDays = 20;

// One rainfall band: rainfall strictly above `lowerExcluded` and, unless
// the band is the last, strictly below `upperExcluded` (both bounds
// excluded). `factorTenths[d - 1]` tenths is the factor when the days since
// rain equal d, for d = 1 .. lastDay; more than `lastDay` days gives 1.0.
// Entries past `lastDay` are unused and hold 10 (1.0).
struct RainBand {
    ExtendedConstant lowerExcluded;
    ExtendedConstant upperExcluded;
    bool hasUpperBound;
    int lastDay;
    std::array<std::uint8_t, kMaxRainDays> factorTenths;
};

// The factors 0.0, 0.1, ..., 1.0 as the extended values nearest to them
// (0.0, 0.5 and 1.0 exact).
inline constexpr std::array<ExtendedConstant, 11> kTenths{{
    {0, 0},                    // 0.0
    {0xCCCCCCCCCCCCCCCD, -67}, // 0.1
    {0xCCCCCCCCCCCCCCCD, -66}, // 0.2
    {0x999999999999999A, -65}, // 0.3
    {0xCCCCCCCCCCCCCCCD, -65}, // 0.4
    {0x8000000000000000, -64}, // 0.5
    {0x999999999999999A, -64}, // 0.6
    {0xB333333333333333, -64}, // 0.7
    {0xCCCCCCCCCCCCCCCD, -64}, // 0.8
    {0xE666666666666666, -64}, // 0.9
    {0x8000000000000000, -63}, // 1.0
}};

// Rainfall bounds in millimetres, the extended values nearest the decimals
// (0 and 38.5 exact).
inline constexpr ExtendedConstant kRain0{0, 0};
inline constexpr ExtendedConstant kRain2_7{0xACCCCCCCCCCCCCCD, -62};
inline constexpr ExtendedConstant kRain5_3{0xA99999999999999A, -61};
inline constexpr ExtendedConstant kRain7_7{0xF666666666666666, -61};
inline constexpr ExtendedConstant kRain10_3{0xA4CCCCCCCCCCCCCD, -60};
inline constexpr ExtendedConstant kRain12_9{0xCE66666666666666, -60};
inline constexpr ExtendedConstant kRain15_4{0xF666666666666666, -60};
inline constexpr ExtendedConstant kRain20_6{0xA4CCCCCCCCCCCCCD, -59};
inline constexpr ExtendedConstant kRain25_6{0xCCCCCCCCCCCCCCCD, -59};
inline constexpr ExtendedConstant kRain38_5{0x9A00000000000000, -58};
inline constexpr ExtendedConstant kRain51_2{0xCCCCCCCCCCCCCCCD, -58};
inline constexpr ExtendedConstant kRain63_9{0xFF9999999999999A, -58};
inline constexpr ExtendedConstant kRain76_6{0x9933333333333333, -57};

// clang-format off
inline constexpr std::array<RainBand, 13> RainCorrectionTable{{
    {kRain0,    kRain2_7,  true,   2, {7, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain2_7,  kRain5_3,  true,   3, {6, 8,  9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain5_3,  kRain7_7,  true,   4, {5, 7,  9,  9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain7_7,  kRain10_3, true,   5, {4, 6,  8,  9,  9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain10_3, kRain12_9, true,   6, {4, 6,  7,  8,  9,  9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain12_9, kRain15_4, true,   6, {3, 5,  7,  8,  8,  9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain15_4, kRain20_6, true,   8, {2, 5,  6,  7,  8,  8,  9,  9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain20_6, kRain25_6, true,   8, {2, 4,  5,  7,  7,  8,  9,  9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain25_6, kRain38_5, true,  10, {1, 3,  4,  6,  6,  7,  8,  8,  9,  9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain38_5, kRain51_2, true,  12, {0, 2,  4,  5,  5,  6,  7,  7,  8,  8,  9,  9, 10, 10, 10, 10, 10, 10, 10, 10}},
    {kRain51_2, kRain63_9, true,  15, {0, 2,  3,  4,  5,  6,  7,  7,  7,  7,  8,  8,  9,  9,  9, 10, 10, 10, 10, 10}},
    {kRain63_9, kRain76_6, true,  20, {0, 1,  2,  3,  4,  5,  6,  6,  7,  7,  8,  8,  8,  8,  8,  9,  9,  9,  9,  9}},
    {kRain76_6, {0, 0},    false, 20, {0, 0,  1,  2,  4,  5,  6,  6,  6,  6,  7,  7,  8,  8,  8,  9,  9,  9,  9,  9}},
}};
// clang-format on

// A rainfall of exactly 38.5 mm lies on a bound shared by two bands and so
// in neither; it is counted to the lower band (band 9, the higher factors).
inline constexpr int kSharedRainBoundBand = 8; // zero-based: band 9

} // namespace veldra
