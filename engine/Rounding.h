#pragma once

#include <cstdint>
#include <limits>

namespace veldra {

// The rating rule: nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as a 64-bit integer. Independent of the
// caller's rounding mode. NaN or a value outside the 64-bit range raises
// FloatingPointError(InvalidOperation).
std::int64_t RoundHalfToEven(double value);

// Raises FloatingPointError(InvalidOperation); out of line, off the path of
// every value in range.
[[noreturn]] void ThrowBeyondThirtyTwoBits();

// The same rule for a result held as a 32-bit integer, as the rating and
// the discomfort index are. A rounded value outside the 32-bit range raises
// FloatingPointError(InvalidOperation) too, so that an index far beyond any
// real reading is refused alike whichever of the two ranges it leaves,
// never wrapped into another rating.
inline std::int32_t RoundHalfToEven32(double value) {
    const std::int64_t whole = RoundHalfToEven(value);
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max()) [[unlikely]] {
        ThrowBeyondThirtyTwoBits();
    }
    return static_cast<std::int32_t>(whole);
}

} // namespace veldra
