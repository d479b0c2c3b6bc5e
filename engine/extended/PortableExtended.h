#pragma once
// Portable implementation in standard C++: the value in the fields of the
// x87 extended format (sign, 15-bit biased exponent, 64-bit significand
// with its leading bit), every operation computed exactly in integers and
// rounded once, to nearest with ties to even, by the rounding of the x87
// unit at 64-bit precision: its exponent range, its subnormals, overflow to
// infinity. For processors and compilers without the x87 long double.

#include <cstdint>

namespace veldra {

class Extended {
public:
    // Biased exponent 0 holds zero and the subnormals, 0x7FFF infinity and
    // NaN; a normal value is significand x 2^(biased exponent - 16383 - 63).
    static constexpr int kExponentBias = 16383;
    static constexpr std::uint16_t kSpecialExponent = 0x7FFF;

    Extended() = default;   // +0
    Extended(double value); // exact
    Extended(int value);    // exact

    static constexpr Extended FromFields(bool negative, std::uint16_t biasedExponent,
                                         std::uint64_t significand) {
        Extended value;
        value.significand_ = significand;
        value.signAndExponent_ =
            static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | biasedExponent);
        return value;
    }
    constexpr bool Negative() const { return (signAndExponent_ & 0x8000u) != 0; }
    constexpr std::uint16_t BiasedExponent() const {
        return static_cast<std::uint16_t>(signAndExponent_ & 0x7FFFu);
    }
    constexpr std::uint64_t Significand() const { return significand_; }

    friend Extended operator+(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a, const Extended& b);
    friend Extended operator*(const Extended& a, const Extended& b);
    friend Extended operator/(const Extended& a, const Extended& b);
    Extended operator-() const { return FromFields(!Negative(), BiasedExponent(), significand_); }

    friend bool operator==(const Extended& a, const Extended& b);
    friend bool operator!=(const Extended& a, const Extended& b) { return !(a == b); }
    friend bool operator<(const Extended& a, const Extended& b);
    friend bool operator<=(const Extended& a, const Extended& b);
    friend bool operator>(const Extended& a, const Extended& b) { return b < a; }
    friend bool operator>=(const Extended& a, const Extended& b) { return b <= a; }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

} // namespace veldra

// The arithmetic is defined inline (PortableExtendedInline.h, included at
// the end of Extended.h): a rating takes a few dozen such steps.
#define VELDRA_EXTENDED_INLINE inline
