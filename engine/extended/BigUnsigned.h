#pragma once
// A non-negative whole number of any size, with just what the exact decimal
// conversion needs: multiply by a small factor, shift, compare, subtract,
// and a short quotient of two large numbers.

#include <cstdint>
#include <vector>

namespace veldra::portable {

class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint32_t value);

    bool IsZero() const { return limbs_.empty(); }
    int BitLength() const;

    // *this = *this x factor + addend.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void Multiply(const BigUnsigned& factor);
    // *this = *this x 5^exponent.
    void MultiplyByPowerOfFive(long exponent);
    void ShiftLeft(int places);
    // Shifts right; true when a non-zero bit fell off.
    bool ShiftRight(int places);
    // The leading 128 bits, the top one set, for a non-zero number (padded
    // with zeros below a shorter one); `sticky` tells whether any bit below
    // them is set.
    void Leading128(std::uint64_t& high, std::uint64_t& low, bool& sticky) const;

    // floor(*this / divisor) for a quotient below 2^128, leaving the
    // remainder in *this.
    void DivideShort(const BigUnsigned& divisor, std::uint64_t& quotientHigh,
                     std::uint64_t& quotientLow);

    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void Trim();

    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limb
};

} // namespace veldra::portable
