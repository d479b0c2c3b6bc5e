#include "engine/Extended.h"

#include "engine/FloatingPointError.h"

#include <cmath>
#include <limits>
#include <string>

namespace veldra {

namespace {

constexpr mpfr_prec_t kPrecision = Extended::kPrecision;
constexpr int kLimbs = static_cast<int>((kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS);

// In MPFR's convention a value is m x 2^e with 0.5 <= m < 1. The extended
// format's largest finite value lies below 2^16384 and its smallest
// subnormal is 2^-16445; subnormals are emulated by mpfr_subnormalize.
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;

// The extended exponent range for the duration of one operation.
class ExtendedRange {
public:
    ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(kExtendedEmin);
        mpfr_set_emax(kExtendedEmax);
    }
    ~ExtendedRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExtendedRange(const ExtendedRange&) = delete;
    ExtendedRange& operator=(const ExtendedRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// A precision-64 MPFR variable on the stack.
struct Scratch {
    mp_limb_t limbs[kLimbs] = {};
    mpfr_t value;
    Scratch() { mpfr_custom_init_set(value, MPFR_ZERO_KIND, 0, kPrecision, limbs); }
};

// Runs one MPFR operation into a fresh variable and rounds its result into
// the extended format: overflow to infinity, tiny results to subnormals.
template <class Operation> Extended Compute(Operation operation) {
    ExtendedRange range;
    Scratch result;
    int ternary = operation(result.value);
    ternary = mpfr_check_range(result.value, ternary, MPFR_RNDN);
    mpfr_subnormalize(result.value, ternary, MPFR_RNDN);
    return Extended::FromMpfr(result.value);
}

} // namespace

class Extended::View {
public:
    explicit View(const Extended& value) {
        mpfr_custom_init_set(value_, value.kind_, value.exponent_, kPrecision,
                             const_cast<mp_limb_t*>(value.limbs_));
    }
    operator mpfr_srcptr() const { return value_; }

private:
    mpfr_t value_;
};

Extended Extended::FromMpfr(mpfr_srcptr value) {
    Extended result;
    result.kind_ = mpfr_custom_get_kind(value);
    result.exponent_ = mpfr_regular_p(value) ? mpfr_custom_get_exp(value) : 0;
    const auto* limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(value));
    for (int i = 0; i < kLimbs; ++i) {
        result.limbs_[i] = limbs[i];
    }
    return result;
}

Extended::Extended(double value) {
    *this = Compute([value](mpfr_ptr r) { return mpfr_set_d(r, value, MPFR_RNDN); });
}

Extended::Extended(int value) {
    *this = Compute([value](mpfr_ptr r) { return mpfr_set_si(r, value, MPFR_RNDN); });
}

Extended operator+(const Extended& a, const Extended& b) {
    const Extended::View x(a), y(b);
    return Compute([&](mpfr_ptr r) { return mpfr_add(r, x, y, MPFR_RNDN); });
}

Extended operator-(const Extended& a, const Extended& b) {
    const Extended::View x(a), y(b);
    return Compute([&](mpfr_ptr r) { return mpfr_sub(r, x, y, MPFR_RNDN); });
}

Extended operator*(const Extended& a, const Extended& b) {
    const Extended::View x(a), y(b);
    return Compute([&](mpfr_ptr r) { return mpfr_mul(r, x, y, MPFR_RNDN); });
}

Extended operator/(const Extended& a, const Extended& b) {
    const Extended::View x(a), y(b);
    return Compute([&](mpfr_ptr r) { return mpfr_div(r, x, y, MPFR_RNDN); });
}

Extended Extended::operator-() const {
    const View x(*this);
    return Compute([&](mpfr_ptr r) { return mpfr_neg(r, x, MPFR_RNDN); });
}

bool operator==(const Extended& a, const Extended& b) {
    return mpfr_equal_p(Extended::View(a), Extended::View(b)) != 0;
}

bool operator<(const Extended& a, const Extended& b) {
    return mpfr_less_p(Extended::View(a), Extended::View(b)) != 0;
}

bool operator<=(const Extended& a, const Extended& b) {
    return mpfr_lessequal_p(Extended::View(a), Extended::View(b)) != 0;
}

Extended FromConstant(ExtendedConstant constant) {
    // Build the exact value first, in MPFR's own wide exponent range (two
    // exact 32-bit halves, so that no platform's `long` width matters), and
    // only then round it into the extended range: a subnormal result must
    // see all 64 bits at once.
    const auto high = static_cast<unsigned long>(constant.significand >> 32);
    const auto low = static_cast<unsigned long>(constant.significand & 0xFFFFFFFFu);
    Scratch exact;
    Scratch lowPart;
    mpfr_set_ui_2exp(exact.value, high, constant.exponent + 32, MPFR_RNDN);
    mpfr_set_ui_2exp(lowPart.value, low, constant.exponent, MPFR_RNDN);
    mpfr_add(exact.value, exact.value, lowPart.value, MPFR_RNDN); // exact: 64 bits
    return Compute([&](mpfr_ptr r) {
        mpfr_swap(r, exact.value);
        return 0;
    });
}

ExtendedParts Decompose(const Extended& value) {
    const Extended::View view(value);
    const bool negative = mpfr_signbit(view) != 0;
    if (mpfr_zero_p(view)) {
        return {negative, 0, 0};
    }
    if (!mpfr_regular_p(view)) {
        return {negative, 0, std::numeric_limits<int>::max()};
    }
    const auto* limbs = static_cast<const mp_limb_t*>(mpfr_custom_get_significand(view));
    std::uint64_t significand = 0;
    int bits = 0;
    for (int i = kLimbs - 1; i >= 0 && bits < 64; --i) {
        significand = (GMP_NUMB_BITS >= 64) ? static_cast<std::uint64_t>(limbs[i])
                                            : (significand << GMP_NUMB_BITS) | limbs[i];
        bits += GMP_NUMB_BITS;
    }
    return {negative, significand, static_cast<int>(mpfr_get_exp(view)) - 64};
}

double StoreAsDouble(const Extended& value) {
    const Extended::View view(value);
    const double stored = mpfr_get_d(view, MPFR_RNDN);
    if (std::isinf(stored) && mpfr_number_p(view)) {
        throw FloatingPointError(FloatingPointFault::Overflow);
    }
    return stored;
}

namespace {

// mpfr_strtofr (MPFR 4.2) reads a decimal exponent beyond 64 bits wrongly
// when zeros follow the point: "0.05e-50000000000000000000" gives infinity.
// Any exponent of more than 15 digits is far past the extended range either
// way for every text that fits in memory, so it is replaced by 10^15 with
// its sign, which MPFR reads correctly and which gives the same result.
std::string WithExponentMpfrReads(const std::string& text) {
    const std::size_t marker = text.find_first_of("eE");
    if (marker == std::string::npos) {
        return text;
    }
    std::size_t digits = marker + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
        ++digits;
    }
    const std::size_t significant = text.find_first_not_of('0', digits);
    if (significant == std::string::npos || text.size() - significant <= 15) {
        return text;
    }
    return text.substr(0, digits) + "1000000000000000";
}

} // namespace

std::optional<Extended> ParseDecimal(const std::string& text) {
    const std::string readable = WithExponentMpfrReads(text);
    char* end = nullptr;
    const Extended value =
        Compute([&](mpfr_ptr r) { return mpfr_strtofr(r, readable.c_str(), &end, 10, MPFR_RNDN); });
    if (end != readable.c_str() + readable.size() || mpfr_inf_p(Extended::View(value))) {
        return std::nullopt;
    }
    return value;
}

std::string_view ExtendedBackendName() {
    return "mpfr";
}

// Every MPFR operation above sets its own exponent range and rounding, so
// there is no caller state to save.
ExtendedArithmeticScope::ExtendedArithmeticScope() : saved_(0) {}
ExtendedArithmeticScope::~ExtendedArithmeticScope() = default;

} // namespace veldra
