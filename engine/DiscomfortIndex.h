#pragma once

#include "engine/Extended.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace veldra {

enum class DiscomfortClass {
    Comfortable,            // 26 and below
    ModerateUncomfortable,  // 27 to 31
    VeryUncomfortable,      // 32 to 37
    ExtremelyUncomfortable, // 38 to 60
    ExtremelyDangerous,     // 61 and above
};

// Their names, most comfortable first.
inline constexpr std::array<std::string_view, 5> kDiscomfortClassNames{
    "Comfortable", "Moderate Uncomfortable", "Very Uncomfortable", "Extremely Uncomfortable",
    "Extremely Dangerous"};

// 5/9 rounded to 64 significant bits (not the double nearest 5/9):
// sign 0, biased exponent 0x3FFE, significand 0x8E38E38E38E38E39.
inline constexpr ExtendedConstant kDiscomfortFactor{0x8E38E38E38E38E39, -64};

// ((T * RH / 100 + 2T + 24) - 32) * 5/9, rounded half to even, from the
// readings as the text conversion yields them (extended, not doubles):
//   q = RH / 100                 extended
//   p = T * q                    stored as double
//   t = T * 2                    stored as double
//   s = (p + t) + 24             extended, stored as double
//   d = (s - 32) * K             extended, stored as double
// Raises FloatingPointError for readings far outside the window's limits
// (a stored step overflowing, or an index outside the 32-bit range the
// result is held in; see RoundHalfToEven32).
std::int32_t ComputeDiscomfortIndex(Extended temperature, Extended humidity);

// Every 32-bit index has exactly one class.
DiscomfortClass ClassifyDiscomfort(std::int32_t index);

// "Comfortable", "Moderate Uncomfortable", ...
std::string_view DiscomfortClassName(DiscomfortClass comfort);

// The decimal index, " - " and the name of its class, e.g.
// "32 - Very Uncomfortable" or "-4 - Comfortable".
std::string DiscomfortText(std::int32_t index);

} // namespace veldra
