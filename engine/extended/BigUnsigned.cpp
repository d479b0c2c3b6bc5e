#include "BigUnsigned.h"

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
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    Trim();
}

void BigUnsigned::MultiplyByPowerOfFive(long exponent) {
    constexpr std::uint32_t kFiveToThe13 = 1220703125; // the largest power of 5 below 2^32
    for (; exponent >= 13; exponent -= 13) {
        MultiplyAdd(kFiveToThe13, 0);
    }
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) {
        rest *= 5;
    }
    MultiplyAdd(rest, 0);
}

void BigUnsigned::ShiftLeft(int places) {
    if (limbs_.empty() || places <= 0) {
        return;
    }
    const auto whole = static_cast<std::size_t>(places / 32);
    const int bits = places % 32;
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

void BigUnsigned::Subtract(const BigUnsigned& smaller) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t subtrahend =
            (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0u) + borrow;
        borrow = limbs_[i] < subtrahend ? 1 : 0;
        limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - subtrahend);
    }
    Trim();
}

void BigUnsigned::DivideShort(const BigUnsigned& divisor, int bits, std::uint64_t& quotientHigh,
                              std::uint64_t& quotientLow) {
    // Bit by bit: the quotient is short, so `bits` steps of one compare and
    // at most one subtraction each.
    BigUnsigned remainder = *this;
    remainder.ShiftRight(bits);
    quotientHigh = 0;
    quotientLow = 0;
    for (int bit = bits - 1; bit >= 0; --bit) {
        remainder.ShiftLeft(1);
        const auto limb = static_cast<std::size_t>(bit / 32);
        if (limb < limbs_.size() && ((limbs_[limb] >> (bit % 32)) & 1) != 0) {
            if (remainder.limbs_.empty()) {
                remainder.limbs_.push_back(1);
            } else {
                remainder.limbs_.front() |= 1;
            }
        }
        quotientHigh = (quotientHigh << 1) | (quotientLow >> 63);
        quotientLow <<= 1;
        if (Compare(remainder, divisor) >= 0) {
            remainder.Subtract(divisor);
            quotientLow |= 1;
        }
    }
    *this = remainder;
}

} // namespace veldra::portable
