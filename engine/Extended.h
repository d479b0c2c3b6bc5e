#pragma once
// The extended format of the x86 floating-point unit: 64-bit significand,
// 15-bit exponent. Every extended-precision detail of the engine lives here;
// the rest of the program only names `Extended` and `StoreAsDouble`.

#include <cstdint>
#include <limits>

#if !(defined(__x86_64__) || defined(__i386__))
#error                                                                                             \
    "Veldra needs x86 long double (64-bit significand) for its extended steps; no portable implementation is built yet."
#endif

static_assert(std::numeric_limits<long double>::digits == 64,
              "Veldra needs long double to be the x87 extended format (64-bit significand). "
              "This compiler's long double is not; the ratings would differ at halves.");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must carry the 15-bit exponent of the x87 extended format.");

namespace veldra {

using Extended = long double;

// Rounds an extended intermediate to a 64-bit double, to nearest with ties
// to even, as the steps that are "stored as a double" do. A finite value
// beyond the double range raises FloatingPointError(Overflow).
double StoreAsDouble(Extended value);

// The x87 control word in force on the calling thread. Bits 8-9 are the
// precision control (3 = 64-bit significand), bits 10-11 the rounding
// control (0 = to nearest, ties to even).
std::uint16_t X87ControlWord();

inline constexpr std::uint16_t kX87PrecisionMask = 0x0300;
inline constexpr std::uint16_t kX87Precision64 = 0x0300;
inline constexpr std::uint16_t kX87RoundingMask = 0x0C00;
inline constexpr std::uint16_t kX87RoundToNearest = 0x0000;

} // namespace veldra
