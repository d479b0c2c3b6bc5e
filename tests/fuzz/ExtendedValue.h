#pragma once

#include "engine/Extended.h"

#include <cmath>

namespace veldra::fuzz {

// The exact value of an extended number as a long double, whichever
// implementation of the extended format the build uses. The checks do their
// own arithmetic in long double, apart from the code under test.
inline long double ToLongDouble(const Extended& value) {
    const ExtendedParts parts = Decompose(value);
    const long double magnitude =
        std::ldexp(static_cast<long double>(parts.significand), parts.exponent);
    return parts.negative ? -magnitude : magnitude;
}

} // namespace veldra::fuzz
