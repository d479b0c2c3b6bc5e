#include "engine/Extended.h"

#include "engine/FloatingPointError.h"
#include "engine/extended/ExactDecimal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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
    // The project's own conversion rather than strtold: the same on every
    // system, where the Windows C library's misreads some long texts.
    const std::optional<exact::ExtendedFields> fields = exact::ParseDecimalFields(text);
    if (!fields) {
        return std::nullopt;
    }
    // The x87 layout, least significant byte first: the 64-bit significand,
    // then the sign and the 15-bit biased exponent.
    const auto signAndExponent =
        static_cast<std::uint16_t>((fields->negative ? 0x8000u : 0u) | fields->biasedExponent);
    std::array<unsigned char, sizeof(long double)> bytes{};
    std::memcpy(bytes.data(), &fields->significand, sizeof fields->significand);
    std::memcpy(bytes.data() + sizeof fields->significand, &signAndExponent,
                sizeof signAndExponent);
    long double value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

std::string_view ExtendedBackendName() {
    return "native";
}

} // namespace veldra
