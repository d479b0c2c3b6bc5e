#include "engine/Extended.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace veldra {

std::string HexText(const Extended& value) {
    if (!(value == value)) {
        return "nan"; // the sign of a NaN carries no meaning
    }
    const ExtendedParts parts = Decompose(value);
    if (parts.exponent == std::numeric_limits<int>::max()) {
        return parts.negative ? "-inf" : "inf";
    }
    char text[48];
    std::snprintf(text, sizeof text, "%s0x%016llXp%d", parts.negative ? "-" : "",
                  static_cast<unsigned long long>(parts.significand), parts.exponent);
    return text;
}

namespace {

constexpr int kLargestExactTenPower = 27;

// 10^places, exact, for places up to kLargestExactTenPower.
const Extended& TenPower(long places) {
    static const std::array<Extended, kLargestExactTenPower + 1> kTenPowers = [] {
        std::array<Extended, kLargestExactTenPower + 1> powers{};
        std::uint64_t fivePower = 1;
        for (int k = 0; k <= kLargestExactTenPower; ++k) {
            powers[static_cast<std::size_t>(k)] = FromConstant({fivePower, k}); // 5^k x 2^k
            fivePower *= 5;
        }
        return powers;
    }();
    return kTenPowers[static_cast<std::size_t>(places)];
}

// The exact value of a whole number below 2^64; loading it rounds nothing.
Extended Whole(std::uint64_t digits) {
    constexpr std::uint64_t kLargestInt = 0x7FFFFFFF;
    return digits <= kLargestInt ? Extended(static_cast<int>(digits)) : FromConstant({digits, 0});
}

} // namespace

std::optional<Extended> ExactlyRoundedDecimal(bool negative, std::uint64_t digits, long exponent) {
    if (digits == 0) {
        exponent = 0;
    }
    for (; exponent > 0; --exponent) {
        if (digits > UINT64_MAX / 10) {
            return std::nullopt;
        }
        digits *= 10;
    }
    if (exponent < -kLargestExactTenPower) {
        return std::nullopt;
    }
    Extended value = Whole(digits);
    if (exponent < 0 && digits != 0) {
        // Only this division rounds, so only it needs the ratings' state.
        const ExtendedArithmeticScope scope;
        value = value / TenPower(-exponent);
    }
    return negative ? -value : value;
}

} // namespace veldra
