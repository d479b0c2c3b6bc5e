// The general decimal conversion: exact whole-number arithmetic on the
// decimal's digits, rounded once.
#include "engine/extended/ExactDecimal.h"

#include "engine/extended/BigUnsigned.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace veldra::exact {

namespace {

using portable::BigUnsigned;

// Every value half-way between two neighbouring extended values has at most
// 11,516 significant decimal digits (an odd number below 2^65 times 5^16446,
// for the subnormals). A decimal cut after more digits than that, plus one
// for a carry into a new leading place, can no longer be mistaken for such
// a half-way value when the cut-off digits are held as a sticky flag.
constexpr std::size_t kSignificantDigits = 11520;

// Decimal magnitudes beyond which the result is decided without arithmetic:
// from 10^4933 up beyond the largest finite value (about 1.19e4932), and
// below 10^-4951 less than half the smallest subnormal (about 1.8e-4951).
constexpr long long kOverflowingPlaces = 4933;
constexpr long long kVanishingPlaces = -4951;

// Exponents are gathered up to this size; beyond it no digit count that
// fits in memory brings the value back into range.
constexpr long long kExponentLimit = 1'000'000'000'000LL;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal as digits x 10^exponent: the significant digits without
// leading or trailing zeros, at most kSignificantDigits of them, and
// whether non-zero digits were cut off after them.
struct Decimal {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
    bool cutOff = false;
};

bool Read(const std::string& text, Decimal& decimal) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        decimal.negative = text[i++] == '-';
    }
    bool anyDigit = false;
    bool afterPoint = false;
    long long places = 0; // added to the written exponent
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        anyDigit = true;
        if (decimal.digits.empty() && c == '0') {
            places -= afterPoint ? 1 : 0; // a leading zero only fixes the place
        } else if (decimal.digits.size() < kSignificantDigits) {
            decimal.digits += c;
            places -= afterPoint ? 1 : 0;
        } else {
            decimal.cutOff = decimal.cutOff || c != '0';
            places += afterPoint ? 0 : 1;
        }
    }
    if (!anyDigit) {
        return false;
    }
    long long written = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i++] == '-';
        }
        const std::size_t first = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (written < kExponentLimit) {
                written = written * 10 + (text[i] - '0');
            }
        }
        if (i == first) {
            return false;
        }
        written = exponentNegative ? -written : written;
    }
    if (i != text.size()) {
        return false;
    }
    while (!decimal.digits.empty() && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
        ++places;
    }
    decimal.exponent = written + places;
    return true;
}

BigUnsigned WholeNumber(const std::string& digits) {
    BigUnsigned number;
    std::size_t i = 0;
    while (i < digits.size()) {
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (int k = 0; k < 9 && i < digits.size(); ++k, ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        number.MultiplyAdd(scale, chunk);
    }
    return number;
}

} // namespace

// Below the normal range: the result's places end at 2^-16445 (the scale of
// biased exponent 1), so `shift` more places of `high` fall below them.
ExtendedFields RoundSubnormal(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                              int biasedExponent) {
    const int shift = 1 - biasedExponent;
    std::uint64_t kept = 0;
    bool roundBit = false;
    bool below = low != 0 || sticky;
    if (shift < 64) {
        kept = high >> shift;
        roundBit = ((high >> (shift - 1)) & 1) != 0;
        below = below || (high & ((std::uint64_t{1} << (shift - 1)) - 1)) != 0;
    } else if (shift == 64) {
        roundBit = true; // the top bit of `high`
        below = below || (high << 1) != 0;
    } else {
        below = true; // less than half the smallest subnormal
    }
    if (roundBit && (below || (kept & 1) != 0)) {
        ++kept; // may reach 2^63: the smallest normal value, biased exponent 1
    }
    return {negative, static_cast<std::uint16_t>((kept & kLeadingBit) != 0 ? 1 : 0), kept};
}

std::optional<ExtendedFields> ParseDecimalFields(const std::string& text) {
    Decimal decimal;
    if (!Read(text, decimal)) {
        return std::nullopt;
    }
    const ExtendedFields zero{decimal.negative, 0, 0};
    if (decimal.digits.empty()) {
        return zero;
    }
    const auto count = static_cast<long long>(decimal.digits.size());
    if (decimal.exponent + count - 1 >= kOverflowingPlaces) {
        return std::nullopt;
    }
    if (decimal.exponent + count <= kVanishingPlaces) {
        return zero;
    }
    const auto exponent = static_cast<long>(decimal.exponent); // now within a few 10,000

    // value = digits x 5^exponent x 2^exponent. Its leading 128 bits, and a
    // sticky flag for everything after them, are all the rounding needs.
    BigUnsigned number = WholeNumber(decimal.digits);
    std::uint64_t high = 0, low = 0;
    bool sticky = decimal.cutOff;
    int binaryExponent = 0; // value = (high + low / 2^64 + sticky) x 2^binaryExponent
    if (exponent >= 0) {
        number.MultiplyByPowerOfFive(exponent);
        bool below = false;
        number.Leading128(high, low, below);
        sticky = sticky || below;
        binaryExponent = number.BitLength() - 64 + exponent;
    } else {
        // digits / 5^-exponent, scaled by 2^shift to a quotient of 66 or 67
        // bits; the remainder is sticky.
        BigUnsigned divisor(1);
        divisor.MultiplyByPowerOfFive(-exponent);
        const int shift = divisor.BitLength() - number.BitLength() + 66;
        if (shift >= 0) {
            number.ShiftLeft(shift);
        } else {
            divisor.ShiftLeft(-shift);
        }
        std::uint64_t quotientHigh = 0, quotientLow = 0;
        number.DivideShort(divisor, quotientHigh, quotientLow);
        sticky = sticky || !number.IsZero();
        const int lead = std::countl_zero(quotientHigh); // the quotient exceeds 2^65
        high = (quotientHigh << lead) | (quotientLow >> (64 - lead));
        low = quotientLow << lead;
        binaryExponent = 64 - lead - shift + exponent;
    }
    const ExtendedFields value =
        RoundToExtended(decimal.negative, high, low, sticky, binaryExponent);
    if (value.biasedExponent == kSpecialExponent) {
        return std::nullopt; // rounded beyond the largest finite value
    }
    return value;
}

} // namespace veldra::exact
