#pragma once
// Inline parts of the portable implementation: every operation forms its
// exact result (or, where that is long, its leading 128 bits and a sticky
// flag for anything non-zero below them) and RoundAndPack rounds it once.
// Zeros, infinities and NaN take the out-of-line paths of
// PortableExtended.cpp. Included by Extended.h only.

#include "WideUnsigned.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace veldra {

namespace portable {

// A normal value is significand x 2^(biased exponent - kSignificandScale);
// a subnormal one has the scale of biased exponent 1.
inline constexpr int kSignificandScale = Extended::kExponentBias + 63;
inline constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

// A finite non-zero value as significand x 2^exponent, the significand's
// top bit set (subnormals too).
struct Unpacked {
    bool negative;
    std::uint64_t significand;
    int exponent;
};

inline bool IsFiniteNonZero(const Extended& x) {
    // Biased exponent 1 to 0x7FFE, or 0 with a non-zero significand.
    return x.BiasedExponent() - 1u < Extended::kSpecialExponent - 1u ||
           (x.BiasedExponent() == 0 && x.Significand() != 0);
}

inline Unpacked Unpack(const Extended& x) {
    if (x.BiasedExponent() != 0) [[likely]] {
        return {x.Negative(), x.Significand(), x.BiasedExponent() - kSignificandScale};
    }
    const int shift = std::countl_zero(x.Significand());
    return {x.Negative(), x.Significand() << shift, 1 - kSignificandScale - shift};
}

Extended RoundSubnormal(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                        int biasedExponent);

// The one rounding of every result: (high + (low + s) / 2^64) x 2^exponent
// with the top bit of `high` set, where s is a fraction in (0, 1) when
// `sticky` and 0 otherwise, rounded to 64 bits, to nearest with ties to
// even, into the extended range (infinity beyond it, subnormals below it).
inline Extended RoundAndPack(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                             int exponent) {
    int biased = exponent + kSignificandScale;
    if (biased < 1) [[unlikely]] {
        return RoundSubnormal(negative, high, low, sticky, biased);
    }
    const bool roundBit = (low >> 63) != 0;
    const bool below = (low << 1) != 0 || sticky;
    if (roundBit && (below || (high & 1) != 0)) {
        if (++high == 0) {
            high = kLeadingBit;
            ++biased;
        }
    }
    if (biased >= Extended::kSpecialExponent) [[unlikely]] {
        return Extended::FromFields(negative, Extended::kSpecialExponent, kLeadingBit);
    }
    return Extended::FromFields(negative, static_cast<std::uint16_t>(biased), high);
}

// Results when an operand is zero, infinite or NaN.
Extended SumOfSpecial(const Extended& a, const Extended& b);
Extended ProductOfSpecial(const Extended& a, const Extended& b);
Extended QuotientOfSpecial(const Extended& a, const Extended& b);

// a + b for finite non-zero operands.
inline Extended Sum(Unpacked a, Unpacked b) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        const Unpacked larger = b;
        b = a;
        a = larger;
    }
    // The smaller operand aligned to the larger one's 128-bit window; what
    // falls below the window only counts as sticky.
    const auto distance = static_cast<unsigned>(a.exponent - b.exponent);
    std::uint64_t alignedHigh = 0, alignedLow = 0;
    bool sticky = false;
    if (distance == 0) {
        alignedHigh = b.significand;
    } else if (distance < 64) {
        alignedHigh = b.significand >> distance;
        alignedLow = b.significand << (64 - distance);
    } else if (distance < 128) {
        alignedLow = b.significand >> (distance - 64);
        sticky = distance > 64 && (b.significand << (128 - distance)) != 0;
    } else {
        sticky = true;
    }

    if (a.negative == b.negative) {
        std::uint64_t high = a.significand + alignedHigh;
        std::uint64_t low = alignedLow;
        int exponent = a.exponent;
        if (high < alignedHigh) { // carry out of the window: one place right
            sticky = sticky || (low & 1) != 0;
            low = (low >> 1) | (high << 63);
            high = (high >> 1) | kLeadingBit;
            ++exponent;
        }
        return RoundAndPack(a.negative, high, low, sticky, exponent);
    }

    // The sticky part lowers the exact difference below the window's
    // integer: one less, with a fraction left over (still sticky).
    const std::uint64_t subtrahendLow = alignedLow + (sticky ? 1 : 0);
    const bool borrow = alignedLow != 0 || sticky;
    std::uint64_t low = std::uint64_t{0} - subtrahendLow;
    std::uint64_t high = a.significand - alignedHigh - (borrow ? 1 : 0);
    if (high == 0 && low == 0) {
        return Extended{}; // x - x is +0 when rounding to nearest
    }
    // Normalise. With a sticky part the difference exceeds 2^126, so the
    // shift is at most one place and the unknown bit it brings in lies
    // below the rounding bit.
    int shift = 0;
    if (high == 0) {
        high = low;
        low = 0;
        shift = 64;
    }
    const int lead = std::countl_zero(high);
    if (lead != 0) {
        high = (high << lead) | (low >> (64 - lead));
        low <<= lead;
        shift += lead;
    }
    return RoundAndPack(a.negative, high, low, sticky, a.exponent - shift);
}

inline Extended Product(const Unpacked& a, const Unpacked& b) {
    Wide product = MultiplyWide(a.significand, b.significand); // in [2^126, 2^128)
    int exponent = a.exponent + b.exponent + 64;
    if ((product.high & kLeadingBit) == 0) {
        product.high = (product.high << 1) | (product.low >> 63);
        product.low <<= 1;
        --exponent;
    }
    return RoundAndPack(a.negative != b.negative, product.high, product.low, false, exponent);
}

inline Extended Quotient(const Unpacked& a, const Unpacked& b) {
    const bool negative = a.negative != b.negative;
    if (b.significand == kLeadingBit) { // a power of two: exact but for the range
        return RoundAndPack(negative, a.significand, 0, false, a.exponent - b.exponent - 63);
    }
    // 65 or 64 leading quotient bits, then 64 more, then the remainder.
    std::uint64_t remainder = 0;
    if (a.significand >= b.significand) {
        const std::uint64_t next =
            DivideWide(a.significand - b.significand, 0, b.significand, remainder);
        const std::uint64_t last = DivideWide(remainder, 0, b.significand, remainder);
        // 1.next last: keep 128 bits of it, the rest is sticky.
        return RoundAndPack(negative, kLeadingBit | (next >> 1), (next << 63) | (last >> 1),
                            (last & 1) != 0 || remainder != 0, a.exponent - b.exponent - 63);
    }
    const std::uint64_t high = DivideWide(a.significand, 0, b.significand, remainder);
    const std::uint64_t low = DivideWide(remainder, 0, b.significand, remainder);
    return RoundAndPack(negative, high, low, remainder != 0, a.exponent - b.exponent - 64);
}

// The magnitude order of the encodings is that of the values.
inline bool MagnitudeLess(const Extended& a, const Extended& b) {
    return a.BiasedExponent() < b.BiasedExponent() ||
           (a.BiasedExponent() == b.BiasedExponent() && a.Significand() < b.Significand());
}

inline bool IsNan(const Extended& x) {
    return x.BiasedExponent() == Extended::kSpecialExponent && (x.Significand() << 1) != 0;
}

inline bool IsZero(const Extended& x) {
    return x.BiasedExponent() == 0 && x.Significand() == 0;
}

[[noreturn]] void ThrowStoreOverflow();

} // namespace portable

inline Extended::Extended(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
    if (field - 1u < 0x7FEu) [[likely]] {
        *this = FromFields(negative, static_cast<std::uint16_t>(field - 1023 + kExponentBias),
                           portable::kLeadingBit | (fraction << 11));
    } else if (field == 0) {
        if (fraction == 0) {
            *this = FromFields(negative, 0, 0);
        } else { // a subnormal double is a normal extended value
            const int shift = std::countl_zero(fraction);
            *this = FromFields(
                negative, static_cast<std::uint16_t>(-1074 - shift + portable::kSignificandScale),
                fraction << shift);
        }
    } else { // infinity, or NaN made quiet
        *this = FromFields(negative, kSpecialExponent,
                           portable::kLeadingBit | (fraction << 11) |
                               (fraction != 0 ? std::uint64_t{1} << 62 : 0));
    }
}

inline Extended::Extended(int value) {
    if (value == 0) {
        return;
    }
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    *this = FromFields(negative, static_cast<std::uint16_t>(63 - shift + kExponentBias),
                       magnitude << shift);
}

inline Extended operator+(const Extended& a, const Extended& b) {
    if (portable::IsFiniteNonZero(a) && portable::IsFiniteNonZero(b)) [[likely]] {
        return portable::Sum(portable::Unpack(a), portable::Unpack(b));
    }
    return portable::SumOfSpecial(a, b);
}

inline Extended operator-(const Extended& a, const Extended& b) {
    return a + -b;
}

inline Extended operator*(const Extended& a, const Extended& b) {
    if (portable::IsFiniteNonZero(a) && portable::IsFiniteNonZero(b)) [[likely]] {
        return portable::Product(portable::Unpack(a), portable::Unpack(b));
    }
    return portable::ProductOfSpecial(a, b);
}

inline Extended operator/(const Extended& a, const Extended& b) {
    if (portable::IsFiniteNonZero(a) && portable::IsFiniteNonZero(b)) [[likely]] {
        return portable::Quotient(portable::Unpack(a), portable::Unpack(b));
    }
    return portable::QuotientOfSpecial(a, b);
}

inline bool operator==(const Extended& a, const Extended& b) {
    if (portable::IsNan(a) || portable::IsNan(b)) {
        return false;
    }
    return (a.Significand() == b.Significand() && a.signAndExponent_ == b.signAndExponent_) ||
           (portable::IsZero(a) && portable::IsZero(b));
}

inline bool operator<(const Extended& a, const Extended& b) {
    if (portable::IsNan(a) || portable::IsNan(b)) {
        return false;
    }
    if (a.Negative() != b.Negative()) {
        return a.Negative() && !(portable::IsZero(a) && portable::IsZero(b));
    }
    return a.Negative() ? portable::MagnitudeLess(b, a) : portable::MagnitudeLess(a, b);
}

inline bool operator<=(const Extended& a, const Extended& b) {
    return a < b || a == b;
}

inline Extended FromConstant(ExtendedConstant constant) {
    if (constant.significand == 0) {
        return Extended{};
    }
    const int shift = std::countl_zero(constant.significand);
    return portable::RoundAndPack(false, constant.significand << shift, 0, false,
                                  constant.exponent - shift);
}

// Rounds to a double with the double's own subnormals, to nearest with ties
// to even, in one step from the exact extended value.
inline double StoreAsDouble(const Extended& value) {
    std::uint64_t bits = 0;
    if (portable::IsFiniteNonZero(value)) [[likely]] {
        const portable::Unpacked x = portable::Unpack(value);
        const int leading = x.exponent + 63; // value in [2^leading, 2^(leading+1))
        if (leading > 1023) [[unlikely]] {
            portable::ThrowStoreOverflow();
        }
        // Keep 53 bits for a normal double, fewer for a subnormal one; the
        // encoding of the rounded significand with the exponent field one
        // below its own lets a carry into the next binade (or from the
        // subnormals into the normals) fall into place by itself.
        const int dropped = leading >= -1022 ? 11 : 11 + (-1022 - leading);
        std::uint64_t kept = 0;
        bool roundUp = false;
        if (dropped < 64) {
            kept = x.significand >> dropped;
            const std::uint64_t rest = x.significand & ((std::uint64_t{1} << dropped) - 1);
            const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
            roundUp = rest > half || (rest == half && (kept & 1) != 0);
        } else if (dropped == 64) {
            roundUp = x.significand > portable::kLeadingBit;
        }
        kept += roundUp ? 1 : 0;
        bits = leading >= -1022 ? (static_cast<std::uint64_t>(leading + 1022) << 52) + kept : kept;
        if ((bits >> 52) == 0x7FF) [[unlikely]] {
            portable::ThrowStoreOverflow(); // rounded up beyond the largest double
        }
    } else if (value.BiasedExponent() == Extended::kSpecialExponent) {
        bits = 0x7FF0000000000000u | ((value.Significand() << 1) >> 12);
    }
    bits |= value.Negative() ? std::uint64_t{1} << 63 : 0;
    double stored = 0;
    std::memcpy(&stored, &bits, sizeof stored);
    return stored;
}

// Nothing to set up: every operation rounds by itself.
inline ExtendedArithmeticScope::ExtendedArithmeticScope() : saved_(0) {}
inline ExtendedArithmeticScope::~ExtendedArithmeticScope() = default;

} // namespace veldra
