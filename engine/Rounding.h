#pragma once

#include <cstdint>

namespace veldra {

// The rating rule: nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as a 64-bit integer. Independent of the
// caller's rounding mode. NaN or a value outside the 64-bit range raises
// FloatingPointError(InvalidOperation).
std::int64_t RoundHalfToEven(double value);

} // namespace veldra
