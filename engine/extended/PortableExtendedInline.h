#pragma once
// Inline parts of the portable implementation: every operation forms its
// exact result (or, where that is long, its leading 128 bits and a sticky
// flag for anything non-zero below them) and RoundAndPack rounds it once.
// Zeros, infinities and NaN take the out-of-line paths of
// PortableExtended.cpp. Included by Extended.h only.

#include "engine/extended/RoundToExtended.h"
#include "engine/extended/WideUnsigned.h"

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

// The one rounding of every result (exact::RoundAndPackWith), packed.
inline Extended RoundAndPack(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                             int exponent) {
    return exact::RoundAndPackWith(
        negative, high, low, sticky, exponent,
        [](bool n, std::uint16_t biasedExponent, std::uint64_t significand) {
            return Extended::FromFields(n, biasedExponent, significand);
        });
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
    // One division gives the 64 bits of the result and the remainder,
    // which tells the rest: whether the fraction after them is zero, below
    // a half, a half or above.
    std::uint64_t remainder = 0;
    if (a.significand >= b.significand) {
        // A quotient of 65 bits, 1.next: its last bit is the rounding bit.
        const std::uint64_t next =
            DivideWide(a.significand - b.significand, 0, b.significand, remainder);
        return RoundAndPack(negative, kLeadingBit | (next >> 1), next << 63, remainder != 0,
                            a.exponent - b.exponent - 63);
    }
    const std::uint64_t quotient = DivideWide(a.significand, 0, b.significand, remainder);
    const std::uint64_t otherPart = b.significand - remainder; // remainder vs. half the divisor
    const std::uint64_t fraction = remainder > otherPart    ? kLeadingBit | 1
                                   : remainder == otherPart ? kLeadingBit
                                                            : (remainder != 0 ? 1 : 0);
    return RoundAndPack(negative, quotient, fraction, false, a.exponent - b.exponent - 64);
}

// A key whose order is that of the values, for all but NaN: the sign,
// exponent and significand, turned over for a negative value, with -0 taken
// as +0. Comparing keys takes no branch on the values (the rain table's
// bounds are all compared with each rainfall).
struct OrderKey {
    std::uint32_t high;
    std::uint64_t low;
};

inline OrderKey OrderOf(const Extended& x) {
    const bool negative = x.Negative() && (x.BiasedExponent() != 0 || x.Significand() != 0);
    const std::uint64_t flip = std::uint64_t{0} - (negative ? 1u : 0u);
    return {negative ? 0x7FFFu - x.BiasedExponent() : 0x8000u + x.BiasedExponent(),
            x.Significand() ^ flip};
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
    if (portable::IsNan(a) || portable::IsNan(b)) [[unlikely]] {
        return false;
    }
    const portable::OrderKey x = portable::OrderOf(a);
    const portable::OrderKey y = portable::OrderOf(b);
    return x.high != y.high ? x.high < y.high : x.low < y.low;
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

namespace portable {
// Every other case: zeros, subnormal doubles, overflow, infinity and NaN.
double StoreOtherAsDouble(const Extended& value);
} // namespace portable

// Rounds to a double in one step from the exact extended value, to nearest
// with ties to even. Inline only for a result in the normal double range;
// the encoding of the rounded 53-bit significand on an exponent field one
// below its own lets a carry into the next binade fall into place.
inline double StoreAsDouble(const Extended& value) {
    constexpr int kLowestNormal = Extended::kExponentBias - 1022;
    constexpr int kHighestNormal = Extended::kExponentBias + 1023;
    const int biased = value.BiasedExponent();
    if (biased < kLowestNormal || biased > kHighestNormal) [[unlikely]] {
        return portable::StoreOtherAsDouble(value);
    }
    std::uint64_t kept = value.Significand() >> 11;
    const std::uint64_t rest = value.Significand() & 0x7FF;
    kept += rest > 0x400 || (rest == 0x400 && (kept & 1) != 0) ? 1 : 0;
    std::uint64_t bits =
        (static_cast<std::uint64_t>(biased - Extended::kExponentBias + 1022) << 52) + kept;
    if (bits >> 52 == 0x7FF) [[unlikely]] {
        portable::ThrowStoreOverflow(); // rounded up beyond the largest double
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
