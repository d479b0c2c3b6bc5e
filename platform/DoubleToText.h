#pragma once

#include <array>
#include <string_view>

namespace veldra {

// Room for the text of any double.
using DoubleTextBuffer = std::array<char, 32>;

// The shortest text that reads back as the same double, as std::to_chars
// writes it without a format: the fewest significant digits, in fixed or
// exponent notation, whichever is shorter (fixed on a tie). Written into
// `buffer`.
std::string_view DoubleToText(double value, DoubleTextBuffer& buffer);

// The same text for C++ libraries whose std::to_chars takes no double
// (Emscripten's); used by DoubleToText there, and compared with
// std::to_chars by the tests. The digits of most values are worked out
// exactly in 128-bit integers; the rest go to DoubleToTextByPrintf.
std::string_view DoubleToTextPortable(double value, DoubleTextBuffer& buffer);

// The same text worked out with printf and strtod: slow (a dozen
// conversions) but for any double.
std::string_view DoubleToTextByPrintf(double value, DoubleTextBuffer& buffer);

} // namespace veldra
