#pragma once
// 64 x 64 -> 128-bit products and 128 / 64-bit quotients for the portable
// extended format. A compiler with a 128-bit integer type does them in a
// few instructions; every other compiler gets plain 32-bit-half arithmetic
// (VELDRA_PORTABLE_PLAIN_WIDE forces it, so that a test build checks it).

#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(VELDRA_PORTABLE_PLAIN_WIDE)
#define VELDRA_PORTABLE_HAVE_UINT128 1
#endif

namespace veldra::portable {

struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

#if defined(VELDRA_PORTABLE_HAVE_UINT128)
__extension__ using Uint128 = unsigned __int128;
#endif

inline Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(VELDRA_PORTABLE_HAVE_UINT128)
    const Uint128 product = static_cast<Uint128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highHigh = aHigh * bHigh;
    // The middle column sums to less than 3 x 2^64: carried in two steps.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + lowHigh;
    return {highHigh + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFFu)};
#endif
}

// (high x 2^64 + low) / divisor for a divisor with its top bit set and
// high < divisor, so that the quotient fits 64 bits; the remainder goes to
// `remainder`.
inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                std::uint64_t& remainder) {
#if defined(VELDRA_PORTABLE_HAVE_UINT128)
    const Uint128 dividend = (static_cast<Uint128>(high) << 64) | low;
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = low - quotient * divisor; // exact modulo 2^64
    return quotient;
#else
    // Two steps of schoolbook division in base 2^32 (Knuth's algorithm D,
    // the divisor already normalised): each step's quotient digit is
    // estimated from the leading digits and corrected at most twice.
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & 0xFFFFFFFFu;
    const std::uint64_t lowHigh = low >> 32;
    const std::uint64_t lowLow = low & 0xFFFFFFFFu;

    std::uint64_t digitHigh = high / divisorHigh;
    std::uint64_t rest = high - digitHigh * divisorHigh;
    while (digitHigh >= kBase || digitHigh * divisorLow > rest * kBase + lowHigh) {
        --digitHigh;
        rest += divisorHigh;
        if (rest >= kBase) {
            break;
        }
    }
    // The partial remainder is below the divisor, so it fits 64 bits; the
    // products wrap modulo 2^64 to the right value.
    const std::uint64_t partial = high * kBase + lowHigh - digitHigh * divisor;

    std::uint64_t digitLow = partial / divisorHigh;
    rest = partial - digitLow * divisorHigh;
    while (digitLow >= kBase || digitLow * divisorLow > rest * kBase + lowLow) {
        --digitLow;
        rest += divisorHigh;
        if (rest >= kBase) {
            break;
        }
    }
    remainder = partial * kBase + lowLow - digitLow * divisor;
    return digitHigh * kBase + digitLow;
#endif
}

} // namespace veldra::portable
