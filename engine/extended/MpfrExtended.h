#pragma once
// Reference implementation for the tests and benchmarks: MPFR at precision
// 64 with the exponent range and subnormals of the x87 extended format,
// rounding to nearest-even at every operation. No program links it.

#include <mpfr.h>

#include <cstdint>

namespace veldra {

class Extended {
public:
    static constexpr mpfr_prec_t kPrecision = 64;

    Extended() = default;   // +0
    Extended(double value); // exact
    Extended(int value);    // exact

    friend Extended operator+(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a, const Extended& b);
    friend Extended operator*(const Extended& a, const Extended& b);
    friend Extended operator/(const Extended& a, const Extended& b);
    Extended operator-() const;

    friend bool operator==(const Extended& a, const Extended& b);
    friend bool operator!=(const Extended& a, const Extended& b) { return !(a == b); }
    friend bool operator<(const Extended& a, const Extended& b);
    friend bool operator<=(const Extended& a, const Extended& b);
    friend bool operator>(const Extended& a, const Extended& b) { return b < a; }
    friend bool operator>=(const Extended& a, const Extended& b) { return b <= a; }

    // A read-only MPFR view of the value, and the way back from one.
    class View;
    static Extended FromMpfr(mpfr_srcptr value);

private:
    static constexpr int kLimbs =
        static_cast<int>((kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS);

    // The value in MPFR's custom-interface form, so that it copies as plain
    // data and needs no allocation.
    int kind_ = MPFR_ZERO_KIND;
    mpfr_exp_t exponent_ = 0;
    mp_limb_t limbs_[kLimbs] = {};
};

} // namespace veldra

// Every function of Extended.h is defined out of line here.
#define VELDRA_EXTENDED_INLINE
