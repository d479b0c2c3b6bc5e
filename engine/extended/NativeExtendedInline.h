#pragma once
// Inline parts of the native implementation: the steps a rating takes many
// times over, kept out of calls. Included by Extended.h only.

#include <cmath>
#include <cstring>

namespace veldra {

[[noreturn]] void ThrowStoreOverflow();

inline Extended FromConstant(ExtendedConstant constant) {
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

inline double StoreAsDouble(const Extended& value) {
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored) && std::isfinite(value)) [[unlikely]] {
        ThrowStoreOverflow();
    }
    return stored;
}

inline ExtendedArithmeticScope::ExtendedArithmeticScope() : saved_(X87ControlWord()) {
    const auto wanted = static_cast<std::uint16_t>(
        (saved_ & ~(kX87PrecisionMask | kX87RoundingMask)) | kX87Precision64 | kX87RoundToNearest);
    if (wanted != saved_) {
        SetX87ControlWord(wanted);
    }
}

inline ExtendedArithmeticScope::~ExtendedArithmeticScope() {
    if (X87ControlWord() != saved_) {
        SetX87ControlWord(static_cast<std::uint16_t>(saved_));
    }
}

} // namespace veldra
