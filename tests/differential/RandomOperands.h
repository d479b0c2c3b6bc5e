#pragma once
// Pseudo-random operands for the dumps, the same on every platform: only
// the engine's own operations and integer arithmetic make them.

#include "engine/Extended.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace veldra::dump {

// A whole number from low to high. The standard distributions are not the
// same in every C++ library; the engine (std::mt19937_64) is.
inline int Between(std::mt19937_64& random, int low, int high) {
    return low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
}

// Mostly ordinary magnitudes, some near the double and extended limits,
// some subnormal or too small for the format; a quarter with short
// significands, which make exact results and ties.
inline Extended RandomOperand(std::mt19937_64& random) {
    static const int ranges[][2] = {{-70, 70},        {-1140, -1000}, {960, 1030},
                                    {-16520, -16370}, {16250, 16321}, {-130, -60}};
    const auto& range = ranges[random() % 6];
    std::uint64_t significand = random() | 0x8000000000000000ULL;
    if (random() % 4 == 0) {
        significand &= ~0xFFFFFFFFULL;
    }
    Extended value = FromConstant({significand, Between(random, range[0], range[1]) - 63});
    if (random() % 2) {
        value = Extended{0} - value;
    }
    return value;
}

// A decimal text of 1 to 30 digits, the point after the first digit or
// none, and an exponent near one of the interesting magnitudes.
inline std::string RandomDecimal(std::mt19937_64& random) {
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < digits; ++i) {
        text += static_cast<char>('0' + random() % 10);
        if (i == 0 && random() % 2) {
            text += '.';
        }
    }
    static const int exponents[] = {0, 5, -5, 20, -20, 300, -300, 4930, -4930, -4950, 4940};
    text += "e" + std::to_string(exponents[random() % 11] + static_cast<int>(random() % 21) - 10);
    return text;
}

// Any double: every bit pattern is as likely, so that subnormals,
// infinities and NaN come up besides the normal values.
inline double RandomDouble(std::mt19937_64& random) {
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace veldra::dump
