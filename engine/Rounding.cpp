#include "Rounding.h"

#include "FloatingPointError.h"

#include <cmath>

namespace veldra {

std::int64_t RoundHalfToEven(double value) {
    // Doubles at or beyond 2^63 in magnitude are whole numbers, so this
    // range test is exact.
    constexpr double kLimit = 0x1p63;
    if (!(value >= -kLimit && value < kLimit)) {
        throw FloatingPointError(FloatingPointFault::InvalidOperation);
    }
    const double below = std::floor(value);
    const double fraction = value - below; // exact for doubles
    double rounded = below;
    if (fraction > 0.5) {
        rounded = below + 1;
    } else if (fraction == 0.5 && (static_cast<std::int64_t>(below) & 1) != 0) {
        rounded = below + 1; // `below` is whole and within range: its parity is exact
    }
    if (rounded >= kLimit) {
        throw FloatingPointError(FloatingPointFault::InvalidOperation);
    }
    return static_cast<std::int64_t>(rounded);
}

} // namespace veldra
