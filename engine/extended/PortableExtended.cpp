#include "engine/Extended.h"

#include "engine/FloatingPointError.h"
#include "engine/extended/ExactDecimal.h"

#include <bit>
#include <cstring>
#include <limits>

namespace veldra {

namespace portable {

namespace {

// The x87 unit's answer to an invalid operation (infinity minus infinity,
// zero times infinity, 0/0, infinity/infinity): the negative quiet NaN
// called "real indefinite".
constexpr Extended kIndefinite =
    Extended::FromFields(true, Extended::kSpecialExponent, 0xC000000000000000u);

constexpr Extended Infinity(bool negative) {
    return Extended::FromFields(negative, Extended::kSpecialExponent, kLeadingBit);
}

constexpr Extended Zero(bool negative) {
    return Extended::FromFields(negative, 0, 0);
}

bool IsInfinity(const Extended& x) {
    return x.BiasedExponent() == Extended::kSpecialExponent && x.Significand() == kLeadingBit;
}

// With a NaN operand the result is that NaN made quiet; of two NaN, the
// one with the larger significand, as the x87 unit chooses.
Extended PropagatedNan(const Extended& a, const Extended& b) {
    const Extended& nan = !IsNan(b) || (IsNan(a) && a.Significand() >= b.Significand()) ? a : b;
    return Extended::FromFields(nan.Negative(), nan.BiasedExponent(),
                                nan.Significand() | (std::uint64_t{1} << 62));
}

} // namespace

Extended SumOfSpecial(const Extended& a, const Extended& b) {
    if (IsNan(a) || IsNan(b)) {
        return PropagatedNan(a, b);
    }
    if (IsInfinity(a)) {
        return IsInfinity(b) && a.Negative() != b.Negative() ? kIndefinite : a;
    }
    if (IsInfinity(b)) {
        return b;
    }
    if (IsZero(a) && IsZero(b)) {
        return Zero(a.Negative() && b.Negative()); // -0 only from -0 + -0
    }
    return IsZero(a) ? b : a;
}

Extended ProductOfSpecial(const Extended& a, const Extended& b) {
    if (IsNan(a) || IsNan(b)) {
        return PropagatedNan(a, b);
    }
    const bool negative = a.Negative() != b.Negative();
    if (IsInfinity(a) || IsInfinity(b)) {
        return IsZero(a) || IsZero(b) ? kIndefinite : Infinity(negative);
    }
    return Zero(negative);
}

Extended QuotientOfSpecial(const Extended& a, const Extended& b) {
    if (IsNan(a) || IsNan(b)) {
        return PropagatedNan(a, b);
    }
    const bool negative = a.Negative() != b.Negative();
    if ((IsInfinity(a) && IsInfinity(b)) || (IsZero(a) && IsZero(b))) {
        return kIndefinite;
    }
    if (IsInfinity(a)) {
        return Infinity(negative);
    }
    if (IsInfinity(b)) {
        return Zero(negative);
    }
    // A finite value divided by zero: infinity, as the x87 unit with its
    // division-by-zero exception masked gives it.
    return IsZero(b) ? Infinity(negative) : Zero(negative);
}

void ThrowStoreOverflow() {
    throw FloatingPointError(FloatingPointFault::Overflow);
}

double StoreOtherAsDouble(const Extended& value) {
    std::uint64_t bits = 0;
    if (IsFiniteNonZero(value)) {
        const Unpacked x = Unpack(value);
        const int leading = x.exponent + 63; // value in [2^leading, 2^(leading+1))
        if (leading > 1023) {
            ThrowStoreOverflow();
        }
        // Keep 53 bits for a normal double, fewer for a subnormal one; the
        // encoding of the rounded significand on an exponent field one below
        // its own lets a carry into the next binade (or from the subnormals
        // into the normals) fall into place by itself.
        const int dropped = leading >= -1022 ? 11 : 11 + (-1022 - leading);
        std::uint64_t kept = 0;
        bool roundUp = false;
        if (dropped < 64) {
            kept = x.significand >> dropped;
            const std::uint64_t rest = x.significand & ((std::uint64_t{1} << dropped) - 1);
            const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
            roundUp = rest > half || (rest == half && (kept & 1) != 0);
        } else if (dropped == 64) {
            roundUp = x.significand > kLeadingBit;
        }
        kept += roundUp ? 1 : 0;
        bits = leading >= -1022 ? (static_cast<std::uint64_t>(leading + 1022) << 52) + kept : kept;
        if ((bits >> 52) == 0x7FF) {
            ThrowStoreOverflow(); // rounded up beyond the largest double
        }
    } else if (value.BiasedExponent() == Extended::kSpecialExponent) {
        bits = 0x7FF0000000000000u | ((value.Significand() << 1) >> 12); // NaN stays quiet
    }
    bits |= value.Negative() ? std::uint64_t{1} << 63 : 0;
    double stored = 0;
    std::memcpy(&stored, &bits, sizeof stored);
    return stored;
}

} // namespace portable

ExtendedParts Decompose(const Extended& value) {
    if (value.BiasedExponent() == Extended::kSpecialExponent) {
        return {value.Negative(), 0, std::numeric_limits<int>::max()};
    }
    if (portable::IsZero(value)) {
        return {value.Negative(), 0, 0};
    }
    const portable::Unpacked x = portable::Unpack(value);
    return {x.negative, x.significand, x.exponent};
}

std::optional<Extended> ParseDecimal(const std::string& text) {
    const std::optional<exact::ExtendedFields> fields = exact::ParseDecimalFields(text);
    if (!fields) {
        return std::nullopt;
    }
    return Extended::FromFields(fields->negative, fields->biasedExponent, fields->significand);
}

std::string_view ExtendedBackendName() {
    return "portable";
}

} // namespace veldra
