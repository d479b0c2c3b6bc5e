#pragma once

#include <cstdint>

namespace veldra {

// A font colour as red, green and blue parts, 0 to 255 each.
struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The fixed black of a cleared display (not the system text colour).
inline constexpr Rgb kBlack{0, 0, 0};

} // namespace veldra
