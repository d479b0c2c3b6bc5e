/*
 * Does exact whole-number arithmetic on 32-bit limbs, with carries held in 64-bit intermediates.
 * Zero is the empty limb vector, and operations that can leave zero limbs on top trim them,
 * because Compare and BitLength rely on a non-zero top limb. Numbers are scaled by powers of five,
 * mostly from a table built once, and by powers of two through shifts. DivideShort and Leading128
 * hand back 128 bits as two 64-bit halves; the first leaves its remainder in the object, the
 * second reports dropped bits through a flag.
 */
#include "engine/extended/BigUnsigned.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace veldra::portable {

BigUnsigned::BigUnsigned(std::uint32_t value) {
    if (value != 0) {
        limbs_.push_back(value);
    }
}

int BigUnsigned::BitLength() const {
    if (limbs_.empty()) {
        return 0;
    }
    return static_cast<int>(limbs_.size()) * 32 - std::countl_zero(limbs_.back());
}

void BigUnsigned::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

void BigUnsigned::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        // The largest case, (2^32 - 1)^2 + (2^32 - 1), is below 2^64, so the carry fits 32 bits
        // and one extra limb holds it.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // A factor of 0 turns the existing limbs into zeros, which have to go.
    Trim();
}

void BigUnsigned::Multiply(const BigUnsigned& factor) {
    if (limbs_.empty() || factor.limbs_.empty()) {
        limbs_.clear();
        return;
    }
    std::vector<std::uint32_t> product(limbs_.size() + factor.limbs_.size(), 0u);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < factor.limbs_.size(); ++j) {
            // Even the largest sum, (2^32 - 1)^2 + 2 x (2^32 - 1) = 2^64 - 1, just fits 64 bits.
            const std::uint64_t sum =
                std::uint64_t{limbs_[i]} * factor.limbs_[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        product[i + factor.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    limbs_ = std::move(product);
    Trim();
}

namespace {

// *number x 5^exponent, 5^13 (the largest power of 5 below 2^32) at a time.
void MultiplyBySmallPowerOfFive(BigUnsigned& number, long exponent) {
    for (; exponent > 0; exponent -= 13) {
        std::uint32_t factor = 1;
        // The last round takes what is left: exponent 30 gives 5^13, 5^13 and 5^4.
        for (long k = 0; k < 13 && k < exponent; ++k) {
            factor *= 5;
        }
        number.MultiplyAdd(factor, 0);
    }
}

// 5^(512 i) for i = 0 to 32, made once, when a decimal first needs them
// (about 80 KB): 5^k is one of them times a power below 5^512. 5^16384
// lies beyond every power a decimal within the extended range needs.
constexpr long kPowerStep = 512;
constexpr std::size_t kPowerSteps = 33;

const std::vector<BigUnsigned>& PowerOfFiveSteps() {
    static const std::vector<BigUnsigned> steps = [] {
        std::vector<BigUnsigned> powers{BigUnsigned(1)};
        while (powers.size() < kPowerSteps) {
            BigUnsigned next = powers.back();
            MultiplyBySmallPowerOfFive(next, kPowerStep);
            powers.push_back(std::move(next));
        }
        return powers;
    }();
    return steps;
}

} // namespace

// Splits the exponent, which must not be negative, into a remainder below 512 and table steps:
// 1300 = 276 + 2 x 512 multiplies by 5^276, then by entry 2. An index beyond the last entry takes
// several multiplications, 40 going as 32 + 8.
void BigUnsigned::MultiplyByPowerOfFive(long exponent) {
    MultiplyBySmallPowerOfFive(*this, exponent % kPowerStep);
    const std::vector<BigUnsigned>& steps = PowerOfFiveSteps();
    for (auto index = static_cast<std::size_t>(exponent / kPowerStep); index != 0;) {
        const std::size_t step = std::min(index, kPowerSteps - 1);
        Multiply(steps[step]);
        index -= step;
    }
}

void BigUnsigned::ShiftLeft(int places) {
    if (limbs_.empty() || places <= 0) {
        return;
    }
    const auto whole = static_cast<std::size_t>(places / 32);
    const int bits = places % 32;
    // With bits at 0, the shift by 32 - bits would be undefined for a 32-bit limb.
    if (bits != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - bits);
            limb = (limb << bits) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
    limbs_.insert(limbs_.begin(), whole, 0u);
}

bool BigUnsigned::ShiftRight(int places) {
    if (places <= 0) {
        return false;
    }
    const auto whole = std::min(static_cast<std::size_t>(places / 32), limbs_.size());
    const int bits = places % 32;
    bool lost = std::any_of(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole),
                            [](std::uint32_t limb) { return limb != 0; });
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
    if (bits != 0 && !limbs_.empty()) {
        lost = lost || (limbs_.front() & ((std::uint32_t{1} << bits) - 1)) != 0;
        // Runs upwards, so limb i + 1 is still unshifted when its low bits move down.
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
            limbs_[i] = (limbs_[i] >> bits) | (next << (32 - bits));
        }
        Trim();
    }
    return lost;
}

void BigUnsigned::Leading128(std::uint64_t& high, std::uint64_t& low, bool& sticky) const {
    BigUnsigned top = *this;
    // At most one of the two shifts acts, the other getting a count of 0 or less: 200 bits go
    // right by 72, 3 bits go left by 125.
    const int length = BitLength();
    sticky = top.ShiftRight(length - 128);
    top.ShiftLeft(128 - length);
    std::uint32_t words[4] = {};
    for (std::size_t i = 0; i < 4 && i < top.limbs_.size(); ++i) {
        words[i] = top.limbs_[i];
    }
    high = (std::uint64_t{words[3]} << 32) | words[2];
    low = (std::uint64_t{words[1]} << 32) | words[0];
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
    }
    return 0;
}

void BigUnsigned::DivideShort(const BigUnsigned& divisor, std::uint64_t& quotientHigh,
                              std::uint64_t& quotientLow) {
    quotientHigh = 0;
    quotientLow = 0;
    // A smaller dividend is already the remainder. Past this point m >= n, which the loop bound m
    // - n + 1 relies on. The divisor must not be zero, as it would have no top limb to read.
    if (Compare(*this, divisor) < 0) {
        return;
    }
    std::uint32_t quotient[4] = {};
    const std::size_t n = divisor.limbs_.size();
    const std::size_t m = limbs_.size();
    // The general method reads the divisor's second limb from the top, so a single limb gets plain
    // long division; rest stays below the divisor, so each partial quotient fits 32 bits.
    if (n == 1) {
        std::uint64_t rest = 0;
        for (std::size_t i = m; i-- > 0;) {
            const std::uint64_t current = (rest << 32) | limbs_[i];
            if (i < 4) {
                quotient[i] = static_cast<std::uint32_t>(current / divisor.limbs_[0]);
            }
            rest = current % divisor.limbs_[0];
        }
        *this = BigUnsigned(static_cast<std::uint32_t>(rest));
    } else {
        // Knuth's algorithm D in base 2^32: divisor and dividend shifted so
        // that the divisor's top limb has its top bit set; each quotient
        // limb is estimated from the leading limbs, corrected at most twice,
        // and the rare remaining overshoot added back.
        constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
        const int shift = std::countl_zero(divisor.limbs_.back());
        BigUnsigned v = divisor;
        v.ShiftLeft(shift);
        BigUnsigned u = *this;
        u.ShiftLeft(shift);
        // The shift adds a limb only when bits spill over, but the first round reads un[m] either
        // way.
        u.limbs_.resize(m + 1, 0u);
        const std::vector<std::uint32_t>& vn = v.limbs_;
        std::vector<std::uint32_t>& un = u.limbs_;
        for (std::size_t j = m - n + 1; j-- > 0;) {
            const std::uint64_t top = (std::uint64_t{un[j + n]} << 32) | un[j + n - 1];
            std::uint64_t estimate = top / vn[n - 1];
            std::uint64_t rest = top % vn[n - 1];
            // Testing the estimate against 2^32 first keeps the product within 64 bits. Once rest
            // reaches 2^32 the product can no longer exceed the right-hand side, and shifting rest
            // would lose its top bit, so the correction stops.
            while (estimate >= kBase || estimate * vn[n - 2] > ((rest << 32) | un[j + n - 2])) {
                --estimate;
                rest += vn[n - 1];
                if (rest >= kBase) {
                    break;
                }
            }
            std::int64_t borrow = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint64_t product = estimate * vn[i];
                const std::int64_t difference = static_cast<std::int64_t>(un[i + j]) - borrow -
                                                static_cast<std::int64_t>(product & 0xFFFFFFFFu);
                un[i + j] = static_cast<std::uint32_t>(difference);
                // The next limb owes the product's high half plus one for each 2^32 borrowed here,
                // which the shifted negative difference supplies.
                borrow = static_cast<std::int64_t>(product >> 32) - (difference >> 32);
            }
            const std::int64_t difference = static_cast<std::int64_t>(un[j + n]) - borrow;
            un[j + n] = static_cast<std::uint32_t>(difference);
            // The estimate was one too large, so the divisor is added back once; the carry out of
            // the top limb cancels the wrapped borrow.
            if (difference < 0) {
                --estimate;
                std::uint64_t carry = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    const std::uint64_t sum = std::uint64_t{un[i + j]} + vn[i] + carry;
                    un[i + j] = static_cast<std::uint32_t>(sum);
                    carry = sum >> 32;
                }
                un[j + n] = static_cast<std::uint32_t>(un[j + n] + carry);
            }
            if (j < 4) {
                quotient[j] = static_cast<std::uint32_t>(estimate);
            }
        }
        // The remainder is scaled like the operands, so shifting back is exact. Trim is needed
        // because ShiftRight returns at once for a shift of 0 and would leave zero limbs on top.
        u.Trim();
        u.ShiftRight(shift);
        *this = std::move(u);
    }
    quotientHigh = (std::uint64_t{quotient[3]} << 32) | quotient[2];
    quotientLow = (std::uint64_t{quotient[1]} << 32) | quotient[0];
}

} // namespace veldra::portable
