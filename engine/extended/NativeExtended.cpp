#include "Extended.h"

#include "FloatingPointError.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <clocale>
#include <locale.h>

namespace veldra {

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
    // glibc's strtold is correctly rounded; the "C" locale pins the
    // separator whatever the process's locale is.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const long double value = strtold_l(text.c_str(), &end, classic);
    if (end != text.c_str() + text.size() || std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

std::string_view ExtendedBackendName() {
    return "native";
}

} // namespace veldra
