#include "Extended.h"

#include "FloatingPointError.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#if !defined(_WIN32)
#include <clocale>
#include <locale.h>
#else
#include <string>
#endif

namespace veldra {

#if defined(_WIN32)
namespace {

// The Windows C library's strtold caps a written exponent at 19999 before
// it looks at the digits, so a text such as "0.<20,000 zeros>25e20002"
// reads as 0.025. Rewritten as "d.ddd...e<exponent of the first digit>",
// every text of a representable value keeps its exponent within a few
// thousand; further out the value overflows or vanishes outright.
// Returns nothing for a text outside the plain decimal form.
std::optional<std::string> WithLeadingDigitExponent(const std::string& text) {
    std::size_t i = 0;
    std::string sign;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        sign = text[i++];
    }
    std::string digits;
    long long pointShift = 0; // digits after the point
    bool point = false;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if (digits.empty() && c == '0') {
                pointShift += point ? 1 : 0; // a leading zero only moves the point
                continue;
            }
            digits += c;
            pointShift += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i++] == '-';
        }
        if (i == text.size()) {
            return std::nullopt;
        }
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            if (exponent < 1'000'000'000'000LL) { // far beyond any value either way
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        exponent = negative ? -exponent : exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    if (digits.empty()) {
        return sign + "0";
    }
    // value = 0.d1d2... x 10^(exponent - pointShift + count)
    const long long leading =
        exponent - pointShift + static_cast<long long>(digits.size()) - 1; // of d1
    if (leading > 5000) {
        return sign + "1e5000"; // overflows
    }
    if (leading < -5000) {
        return sign + "0";
    }
    return sign + digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(leading);
}

} // namespace
#endif

ExtendedParts Decompose(const Extended& value) {
    if (!std::isfinite(value)) {
        return {std::signbit(value), 0, std::numeric_limits<int>::max()};
    }
    if (value == 0) {
        return {std::signbit(value), 0, 0};
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return {std::signbit(value), significand, exponent - 64};
}

void ThrowStoreOverflow() {
    throw FloatingPointError(FloatingPointFault::Overflow);
}

std::optional<Extended> ParseDecimal(const std::string& text) {
    errno = 0;
    char* end = nullptr;
#if defined(_WIN32)
    // The program never changes the C locale, so "." is the separator.
    const std::optional<std::string> plain = WithLeadingDigitExponent(text);
    const std::string& read = plain ? *plain : text;
    const long double value = std::strtold(read.c_str(), &end);
    if (end != read.c_str() + read.size() || std::isinf(value)) {
        return std::nullopt;
    }
    return value;
#else
    // glibc's strtold is correctly rounded; the "C" locale pins the
    // separator whatever the process's locale is.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const long double value = strtold_l(text.c_str(), &end, classic);
#endif
    if (end != text.c_str() + text.size() || std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

std::string_view ExtendedBackendName() {
    return "native";
}

} // namespace veldra
