#include "ShortestText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace veldra {

namespace {

constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Below this, a scaled value is a whole number within a quarter of the
// nearest one after the one rounding of the multiplication (see below).
constexpr double kScaledLimit = 0x1p50;

std::string_view NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    return value > 0 ? "inf" : "-inf";
}

// Writes (-1)^negative x digits x 10^-places in plain notation.
std::string_view PlainDecimal(bool negative, std::uint64_t digits, int places,
                              char (&buffer)[kShortestTextCapacity]) {
    char reversed[24];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    char* p = buffer;
    if (negative) {
        *p++ = '-';
    }
    if (count <= places) {
        *p++ = '0';
        *p++ = '.';
        for (int zeros = places - count; zeros > 0; --zeros) {
            *p++ = '0';
        }
    }
    for (int i = count - 1; i >= 0; --i) {
        *p++ = reversed[i];
        if (i == places && i != 0) {
            *p++ = '.';
        }
    }
    return {buffer, static_cast<std::size_t>(p - buffer)};
}

// std::to_chars without a format may write a large whole number in full
// ("27021597764223232"), which is not the shortest decimal; the scientific
// form always holds the shortest digits.
template <typename Float>
std::string_view ScientificText(Float value, char (&buffer)[kShortestTextCapacity]) {
    const auto result =
        std::to_chars(buffer, buffer + kShortestTextCapacity, value, std::chars_format::scientific);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

} // namespace

// Most readings have a few decimal places. For the fewest places k for
// which a whole m has m / 10^k == value, the decimal m x 10^-k is the
// shortest one that reads back as `value`, as long as |value| x 10^k stays
// below 2^50: the value's rounding interval (at most one unit in its last
// place wide) is then narrower than 10^-k, so it holds no other decimal of
// k places and, k being the fewest, none of fewer; and the scaled product,
// rounded once, lies within a quarter of m, so rounding it finds m. The
// division by an exact power of ten rounds correctly, so the check is
// exact. Anything else (many digits, tiny or huge magnitudes) goes to
// std::to_chars.
std::string_view ShortestText(double value, char (&buffer)[kShortestTextCapacity]) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 0x1p-900) {
        for (std::size_t places = 0; places < kPowersOfTen.size(); ++places) {
            const double scaled = magnitude * kPowersOfTen[places];
            if (!(scaled < kScaledLimit)) {
                break;
            }
            const double whole = std::nearbyint(scaled);
            if (whole / kPowersOfTen[places] == magnitude) {
                return PlainDecimal(value < 0, static_cast<std::uint64_t>(whole),
                                    static_cast<int>(places), buffer);
            }
        }
    }
    return ScientificText(value, buffer);
}

std::string_view ShortestFloatText(float value, char (&buffer)[kShortestTextCapacity]) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    return ScientificText(value, buffer);
}

} // namespace veldra
