#pragma once

#include <cstdint>

namespace veldra {

// A constant of the extended format written as its exact value,
// significand x 2^exponent, with the 64-bit significand of the extended
// format. Decimal constants are given as the extended value nearest to the
// decimal (not the double nearest to it); a test converts each decimal
// again and checks the bits.
struct ExtendedConstant {
    std::uint64_t significand;
    int exponent;
};

} // namespace veldra
