#include "Extended.h"

#include "FloatingPointError.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#if !defined(_WIN32)
#include <clocale>
#include <locale.h>
#endif

namespace veldra {

std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetX87ControlWord(std::uint16_t word) {
    __asm__ volatile("fldcw %0" : : "m"(word));
}

Extended FromConstant(ExtendedConstant constant) {
    if (constant.significand == 0) {
        return 0;
    }
    // Normal values are assembled from their fields: the x87 format keeps
    // the 64-bit significand with its leading 1 and a biased exponent.
    const int shift = __builtin_clzll(constant.significand);
    const long biased = static_cast<long>(constant.exponent) + 63 - shift + 16383;
    if (biased >= 1 && biased <= 32766) {
        const std::uint64_t significand = constant.significand << shift;
        const auto exponentField = static_cast<std::uint16_t>(biased);
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &exponentField, 2);
        long double value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    // Subnormals and overflow: ldexp rounds them as the x87 would.
    return std::ldexp(static_cast<long double>(constant.significand), constant.exponent);
}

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

double StoreAsDouble(const Extended& value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && std::isfinite(value)) {
        throw FloatingPointError(FloatingPointFault::Overflow);
    }
    return stored;
}

std::optional<Extended> ParseDecimal(const std::string& text) {
    errno = 0;
    char* end = nullptr;
#if defined(_WIN32)
    // The program never changes the C locale, so "." is the separator.
    const long double value = std::strtold(text.c_str(), &end);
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

ExtendedArithmeticScope::ExtendedArithmeticScope() : saved_(X87ControlWord()) {
    const auto wanted = static_cast<std::uint16_t>(
        (saved_ & ~(kX87PrecisionMask | kX87RoundingMask)) | kX87Precision64 | kX87RoundToNearest);
    if (wanted != saved_) {
        SetX87ControlWord(wanted);
    }
}

ExtendedArithmeticScope::~ExtendedArithmeticScope() {
    if (X87ControlWord() != saved_) {
        SetX87ControlWord(static_cast<std::uint16_t>(saved_));
    }
}

} // namespace veldra
