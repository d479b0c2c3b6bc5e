#pragma once
// The exact decimal conversion, shared by the native and the portable
// implementations: it works on the fields of the extended format in whole
// numbers alone, so the result never depends on a C library's strtold
// (which on Windows misreads some long texts).

#include <cstdint>
#include <optional>
#include <string>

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

// (high + (low + s) / 2^64) x 2^exponent with the top bit of `high` set,
// where s is a fraction in (0, 1) when `sticky` and 0 otherwise, rounded
// once to 64 bits, to nearest with ties to even, into the extended range:
// infinity beyond it, a subnormal or zero below it.
ExtendedFields RoundToExtended(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                               int exponent);

// The extended value nearest to a decimal spelt in the "C" form
// ([-+]digits[.digits][e[-+]digits], at least one digit); nullopt when the
// text is not of that form or its magnitude rounds beyond the extended
// range. Texts of any length are converted exactly.
std::optional<ExtendedFields> ParseDecimalFields(const std::string& text);

} // namespace veldra::exact
