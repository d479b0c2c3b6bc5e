#include "platform/TextToFloat.h"

#include "platform/ConversionError.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace veldra {

namespace {

// The texts are converted by the engine's exact route when they are short
// decimals (ExactlyRoundedDecimal), and by its general conversion otherwise.

// At most 19 digits make a D below 2^64.
constexpr int kLongestShortDecimal = 19;
// Written exponents are gathered only this far; beyond it no short decimal
// is exact and the general conversion reads the text.
constexpr long kLargestGatheredExponent = 100000;

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// (-1)^negative x digits x 10^exponent.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    long exponent = 0;
};

// What a pass over a text of the accepted form finds. `shortForm` is true
// when `decimal` is the number: its significant digits (from the first
// non-zero one) number at most 19 and its written exponent stays within
// kLargestGatheredExponent. `number` is the text without its spaces, and
// `separator` the place of the decimal separator in it, if there is one.
struct Scan {
    Decimal decimal;
    bool shortForm = true;
    std::string_view number;
    std::size_t separator = std::string_view::npos;
};

// Reads `text` as described in TextToFloat.h into `scan`. Returns false
// when it is not of that form.
bool ScanNumber(std::string_view text, std::string_view separator, Scan& scan) {
    if (separator.empty()) {
        separator = kDefaultDecimalSeparator;
    }
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    const char* const first = p;
    if (p != end && (*p == '+' || *p == '-')) {
        scan.decimal.negative = *p++ == '-';
    }
    std::uint64_t digits = 0;
    int significantDigits = 0;
    long exponent = 0;
    bool anyDigit = false;
    int place = 0; // 1 after the separator
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit < 10) {
            anyDigit = true;
            if (digits == 0 && digit == 0) {
                exponent -= place; // a leading zero only fixes the place of the next digit
            } else if (significantDigits < kLongestShortDecimal) {
                digits = digits * 10 + digit;
                ++significantDigits;
                exponent -= place;
            } else {
                scan.shortForm = false;
            }
        } else if (place == 0 && static_cast<std::size_t>(end - p) >= separator.size() &&
                   std::string_view(p, separator.size()) == separator) {
            place = 1;
            scan.separator = static_cast<std::size_t>(p - first);
            p += separator.size() - 1;
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return false;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p++ == '-';
        }
        const char* const exponentDigits = p;
        long written = 0;
        for (; p != end && IsDigit(*p); ++p) {
            if (written > kLargestGatheredExponent) {
                scan.shortForm = false;
            } else {
                written = written * 10 + (*p - '0');
            }
        }
        if (p == exponentDigits) {
            return false;
        }
        exponent += exponentNegative ? -written : written;
    }
    scan.decimal.digits = digits;
    scan.decimal.exponent = exponent;
    scan.number = std::string_view(first, static_cast<std::size_t>(p - first));
    while (p != end && *p == ' ') {
        ++p;
    }
    return p == end;
}

// The form nearly every reading has, read in one go: an optional "-",
// digits and at most one single-byte separator, nothing else, in at most
// kLongestShortDecimal characters (so at most that many digits and 10^18
// as the divisor). Returns false, leaving `decimal` as it was, for anything
// else, which ScanNumber then reads. Leading zeros add nothing to the
// digits and every fraction digit moves the place, so `decimal` is the
// value ScanNumber finds.
bool ReadPlainDecimal(std::string_view text, std::string_view separator, Decimal& decimal) {
    if (text.empty() || text.size() > kLongestShortDecimal || separator.size() > 1) {
        return false;
    }
    const char separatorChar = separator.empty() ? kDefaultDecimalSeparator.front() : separator[0];
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    const char* const mantissa = p;
    std::uint64_t digits = 0;
    for (; p != end && IsDigit(*p); ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    const char* fraction = nullptr; // the first place after the separator
    if (p != end && *p == separatorChar) {
        fraction = ++p;
        for (; p != end && IsDigit(*p); ++p) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    const bool anyDigit = p - mantissa > (fraction == nullptr ? 0 : 1);
    if (p != end || !anyDigit) {
        return false;
    }
    decimal.negative = negative;
    decimal.digits = digits;
    decimal.exponent = fraction == nullptr ? 0 : -(end - fraction);
    return true;
}

// The scanned number in the "C" locale's spelling: "." as the separator,
// "e" as the exponent mark.
std::string CSpelling(const Scan& scan, std::size_t separatorLength) {
    std::string spelling;
    spelling.reserve(scan.number.size());
    for (std::size_t i = 0; i < scan.number.size(); ++i) {
        if (i == scan.separator) {
            spelling += '.';
            i += separatorLength - 1;
        } else {
            spelling += scan.number[i] == 'E' ? 'e' : scan.number[i];
        }
    }
    return spelling;
}

// Every form that ReadPlainDecimal leaves: spaces, a "+", an exponent, a
// separator of more than one byte, many digits, and the texts that are not
// numbers. Kept out of line, so that the common case stays a short call.
[[gnu::noinline]] Extended ConvertAnyForm(std::string_view text, std::string_view separator) {
    Scan scan;
    if (!ScanNumber(text, separator, scan)) {
        throw ConversionError(text);
    }
    if (scan.shortForm) {
        if (std::optional<Extended> value = ExactlyRoundedDecimal(
                scan.decimal.negative, scan.decimal.digits, scan.decimal.exponent)) {
            return *value;
        }
    }
    const std::size_t separatorLength =
        separator.empty() ? kDefaultDecimalSeparator.size() : separator.size();
    const ExtendedArithmeticScope scope;
    const std::optional<Extended> general = ParseDecimal(CSpelling(scan, separatorLength));
    if (!general) {
        throw ConversionError(text); // beyond the extended range
    }
    return *general;
}

} // namespace

bool IsFloatText(std::string_view text, std::string_view decimalSeparator) {
    Scan scan;
    return ScanNumber(text, decimalSeparator, scan);
}

Extended TextToFloat(std::string_view text, std::string_view decimalSeparator) {
    Decimal decimal;
    if (ReadPlainDecimal(text, decimalSeparator, decimal)) [[likely]] {
        return *ExactlyRoundedDecimal(decimal.negative, decimal.digits,
                                      decimal.exponent); // at most 18 places
    }
    return ConvertAnyForm(text, decimalSeparator);
}

} // namespace veldra
