#include "Extended.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace veldra {

std::string HexText(const Extended& value) {
    if (!(value == value)) {
        return "nan"; // the sign of a NaN carries no meaning
    }
    const ExtendedParts parts = Decompose(value);
    if (parts.exponent == std::numeric_limits<int>::max()) {
        return parts.negative ? "-inf" : "inf";
    }
    char text[48];
    std::snprintf(text, sizeof text, "%s0x%016llXp%d", parts.negative ? "-" : "",
                  static_cast<unsigned long long>(parts.significand), parts.exponent);
    return text;
}

namespace {

// The decimal D x 10^e of a "C"-form text, when D has at most 19 digits
// (so D < 2^64 is exact in the extended format) and the value can be
// formed with at most one rounding: D x 10^e exactly when it fits 64 bits,
// or D / 10^-e for -e <= 27 (10^27 = 5^27 x 2^27 with 5^27 < 2^64 is exact),
// whose single correctly rounded division is the correctly rounded result.
std::optional<Extended> ExactlyRoundedShortDecimal(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i++] == '-';
    }
    std::uint64_t digits = 0;
    int significantDigits = 0;
    int exponent = 0;
    bool fraction = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            fraction = true;
            continue;
        }
        if (digits == 0 && text[i] == '0') {
            exponent -= fraction ? 1 : 0; // leading zeros carry no digits
            continue;
        }
        if (++significantDigits > 19) {
            return std::nullopt;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        exponent -= fraction ? 1 : 0;
    }
    if (i < text.size()) { // the exponent part
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i++] == '-';
        }
        int written = 0;
        for (; i < text.size(); ++i) {
            if (written > 100000) {
                return std::nullopt; // far outside the shortcut's range
            }
            written = written * 10 + (text[i] - '0');
        }
        exponent += exponentNegative ? -written : written;
    }
    Extended value = 0;
    if (digits != 0) {
        if (exponent >= 0) {
            for (; exponent > 0; --exponent) {
                if (digits > UINT64_MAX / 10) {
                    return std::nullopt;
                }
                digits *= 10;
            }
            value = FromConstant({digits, 0});
        } else if (exponent >= -27) {
            std::uint64_t fivePower = 1;
            for (int k = 0; k < -exponent; ++k) {
                fivePower *= 5;
            }
            value = FromConstant({digits, 0}) / FromConstant({fivePower, -exponent});
        } else {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

} // namespace

std::optional<Extended> ParseDecimal(const std::string& text) {
    if (std::optional<Extended> value = ExactlyRoundedShortDecimal(text)) {
        return value;
    }
    return ParseDecimalGeneral(text);
}

} // namespace veldra
