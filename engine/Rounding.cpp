#include "engine/Rounding.h"

#include "engine/FloatingPointError.h"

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
    // `below` is whole and within range, so its parity is exact; from 2^52
    // up every double is whole, so rounding up never leaves the range. The
    // choice is made without a branch on the fraction: the indexes of varied
    // readings would mispredict it half the time.
    const auto whole = static_cast<std::int64_t>(below);
    const bool up = (fraction > 0.5) | ((fraction == 0.5) & ((whole & 1) != 0));
    return whole + (up ? 1 : 0);
}

void ThrowBeyondThirtyTwoBits() {
    throw FloatingPointError(FloatingPointFault::InvalidOperation);
}

} // namespace veldra
