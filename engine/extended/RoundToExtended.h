#pragma once
// The one rounding into the extended format, shared by the portable
// arithmetic (every operation's exact result) and the exact decimal
// conversion (every text's value). Inline: it ends every portable operation.

#include <cstdint>

namespace veldra::exact {

// An extended value as the format lays it out: biased exponent 0 holds zero
// and the subnormals, 0x7FFF infinity; a normal value is
// significand x 2^(biasedExponent - 16383 - 63), its leading bit set.
struct ExtendedFields {
    bool negative = false;
    std::uint16_t biasedExponent = 0;
    std::uint64_t significand = 0;
};
inline constexpr std::uint16_t kSpecialExponent = 0x7FFF;

// A normal value is significand x 2^(biased exponent - kSignificandScale);
// a subnormal one has the scale of biased exponent 1.
inline constexpr int kSignificandScale = 16383 + 63;
inline constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

// The rounding below the normal range (biased exponent `biasedExponent` < 1).
ExtendedFields RoundSubnormal(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                              int biasedExponent);

// RoundSubnormal's fields packed; out of line, so that the rare path adds
// no more than a call to every operation that inlines the rounding.
template <typename Pack>
[[gnu::noinline, gnu::cold]] auto RoundSubnormalAndPack(bool negative, std::uint64_t high,
                                                        std::uint64_t low, bool sticky,
                                                        int biasedExponent, Pack pack) {
    const ExtendedFields fields = RoundSubnormal(negative, high, low, sticky, biasedExponent);
    return pack(fields.negative, fields.biasedExponent, fields.significand);
}

// (high + (low + s) / 2^64) x 2^exponent with the top bit of `high` set,
// where s is a fraction in (0, 1) when `sticky` and 0 otherwise, rounded
// once to 64 bits, to nearest with ties to even, into the extended range:
// infinity beyond it, a subnormal or zero below it. The fields go to
// `pack(negative, biasedExponent, significand)`, whose value is returned:
// the portable arithmetic packs them straight into its value, which keeps
// its operations as quick as a rounding of their own.
template <typename Pack>
inline auto RoundAndPackWith(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                             int exponent, Pack pack) {
    int biased = exponent + kSignificandScale;
    if (biased < 1) [[unlikely]] {
        return RoundSubnormalAndPack(negative, high, low, sticky, biased, pack);
    }
    const bool roundBit = (low >> 63) != 0;
    const bool below = (low << 1) != 0 || sticky;
    if (roundBit && (below || (high & 1) != 0)) {
        if (++high == 0) {
            high = kLeadingBit;
            ++biased;
        }
    }
    if (biased >= kSpecialExponent) [[unlikely]] {
        return pack(negative, kSpecialExponent, kLeadingBit);
    }
    return pack(negative, static_cast<std::uint16_t>(biased), high);
}

// The same rounding, as the format's fields.
inline ExtendedFields RoundToExtended(bool negative, std::uint64_t high, std::uint64_t low,
                                      bool sticky, int exponent) {
    return RoundAndPackWith(negative, high, low, sticky, exponent,
                            [](bool n, std::uint16_t biasedExponent, std::uint64_t significand) {
                                return ExtendedFields{n, biasedExponent, significand};
                            });
}

} // namespace veldra::exact
