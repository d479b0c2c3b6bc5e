#pragma once
// Native implementation: x86 long double is the extended format.

#include <cstdint>
#include <limits>

#if !(defined(__x86_64__) || defined(__i386__))
#error                                                                                             \
    "The native extended backend needs x86 long double; configure with VELDRA_EXTENDED_BACKEND=portable."
#endif

static_assert(std::numeric_limits<long double>::digits == 64,
              "The native extended backend needs long double to be the x87 extended format "
              "(64-bit significand); configure with VELDRA_EXTENDED_BACKEND=portable.");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must carry the 15-bit exponent of the x87 extended format.");

namespace veldra {

using Extended = long double;

// The x87 control word in force on the calling thread. Bits 8-9 are the
// precision control (3 = 64-bit significand), bits 10-11 the rounding
// control (0 = to nearest, ties to even).
inline std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}
inline void SetX87ControlWord(std::uint16_t word) {
    __asm__ volatile("fldcw %0" : : "m"(word));
}

inline constexpr std::uint16_t kX87PrecisionMask = 0x0300;
inline constexpr std::uint16_t kX87Precision53 = 0x0200;
inline constexpr std::uint16_t kX87Precision64 = 0x0300;
inline constexpr std::uint16_t kX87RoundingMask = 0x0C00;
inline constexpr std::uint16_t kX87RoundUp = 0x0800;
inline constexpr std::uint16_t kX87RoundToNearest = 0x0000;

} // namespace veldra

// The small steps every rating takes many times are defined inline (see
// NativeExtendedInline.h, included at the end of Extended.h).
#define VELDRA_EXTENDED_INLINE inline
