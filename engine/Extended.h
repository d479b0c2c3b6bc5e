#pragma once
// The extended format of the x86 floating-point unit: 64-bit significand,
// 15-bit exponent, every operation rounded to nearest with ties to even.
// Every extended step of the program goes through the `Extended` type and
// the functions below. Three implementations give identical results:
//   - native: x86 long double, where it is that format (GCC, Clang);
//   - portable: the format's fields in standard C++ integer arithmetic,
//     for every other processor and compiler;
//   - mpfr: MPFR at precision 64 with the extended exponent range, the
//     independent reference the tests compare the other two with.
// The build chooses one for the program (VELDRA_EXTENDED_BACKEND).

#include "engine/ExtendedConstant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#if defined(VELDRA_EXTENDED_MPFR)
#include "engine/extended/MpfrExtended.h"
#elif defined(VELDRA_EXTENDED_PORTABLE)
#include "engine/extended/PortableExtended.h"
#elif defined(VELDRA_EXTENDED_NATIVE)
#include "engine/extended/NativeExtended.h"
#else
#error "Configure the build with CMake: it chooses the extended-format backend."
#endif

namespace veldra {

// The exact value of a constant.
VELDRA_EXTENDED_INLINE Extended FromConstant(ExtendedConstant constant);

// Sign, significand and exponent of a finite value: value = (negative ? -1 :
// 1) x significand x 2^exponent, the significand normalised to have its top
// bit set (0 for a zero). Infinities and NaN give the exponent INT_MAX.
struct ExtendedParts {
    bool negative;
    std::uint64_t significand;
    int exponent;
    friend bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};
ExtendedParts Decompose(const Extended& value);

// "0xD666666666666666p-61" style text of a value, for test messages.
std::string HexText(const Extended& value);

// Rounds an extended intermediate to a 64-bit double, to nearest with ties
// to even, as the steps that are "stored as a double" do. A finite value
// beyond the double range raises FloatingPointError(Overflow).
VELDRA_EXTENDED_INLINE double StoreAsDouble(const Extended& value);

// The extended value nearest to a decimal number spelt in the "C" form
// ([-+]digits[.digits][e[-+]digits], at least one digit). nullopt when its
// magnitude is beyond the extended range (or the text is not of that form);
// a magnitude too small for the format becomes 0 or a subnormal, as
// rounding gives. Texts of any length are converted exactly.
std::optional<Extended> ParseDecimal(const std::string& text);

// The value of (-1)^negative x digits x 10^exponent when it can be formed
// with at most one rounding, which then is the correctly rounded value:
// digits x 10^exponent exactly when that is a whole number below 2^64, or
// digits / 10^-exponent for -exponent <= 27 (10^27 = 5^27 x 2^27 with
// 5^27 < 2^64 is exact) by one correctly rounded division. nullopt
// otherwise. The text conversion's shortcut for short decimals; a test checks
// it against ParseDecimal.
std::optional<Extended> ExactlyRoundedDecimal(bool negative, std::uint64_t digits, long exponent);

// Name of the implementation in use: "native", "portable" or "mpfr".
std::string_view ExtendedBackendName();

// Puts the arithmetic into the state the ratings need for the lifetime of
// the object and restores the caller's state afterwards (for the native
// implementation: the x87 control word with 64-bit precision and rounding
// to nearest). Each public computation of the engine holds one.
class ExtendedArithmeticScope {
public:
    VELDRA_EXTENDED_INLINE ExtendedArithmeticScope();
    VELDRA_EXTENDED_INLINE ~ExtendedArithmeticScope();
    ExtendedArithmeticScope(const ExtendedArithmeticScope&) = delete;
    ExtendedArithmeticScope& operator=(const ExtendedArithmeticScope&) = delete;

private:
    [[maybe_unused]] std::uint32_t saved_; // the native x87 control word
};

} // namespace veldra

#if defined(VELDRA_EXTENDED_NATIVE)
#include "engine/extended/NativeExtendedInline.h"
#elif defined(VELDRA_EXTENDED_PORTABLE)
#include "engine/extended/PortableExtendedInline.h"
#endif
