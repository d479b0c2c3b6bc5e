#pragma once

#include <array>
#include <string_view>

namespace veldra {

// Room for the text of any double or float.
using DoubleTextBuffer = std::array<char, 32>;

// How a whole number at or past 2^53 (2^24 for a float) is written. Such a
// number also reads back from the decimal of its fewest digits, which is
// another decimal: converted to a wider format the two differ.
enum class WholeNumberDigits {
    All,    // every digit, as std::to_chars writes it: 2^60 is 1152921504606846976
    Fewest, // the fewest, as Python and numpy print it: 1.152921504606847e+18
};

// What a caller mostly writes: a computed value has all its digits, a
// typed reading a few decimal places, which are written quicker by a way
// of their own (at the cost of a few operations for any other value). The
// text is the same either way.
enum class ExpectedDigits { Many, FewPlaces };

// The shortest text that reads back as the same double, as std::to_chars
// writes it without a format: the fewest significant digits, in fixed or
// exponent notation, whichever is shorter (fixed on a tie); a whole number
// past 2^53 with all its digits or, asked for, in exponent notation with
// its fewest. Written into `buffer`.
std::string_view DoubleToText(double value, DoubleTextBuffer& buffer,
                              WholeNumberDigits whole = WholeNumberDigits::All,
                              ExpectedDigits expected = ExpectedDigits::Many);

// The same for a float: the fewest digits that read back as that float.
std::string_view FloatToText(float value, DoubleTextBuffer& buffer,
                             WholeNumberDigits whole = WholeNumberDigits::All);

// The same text for C++ libraries whose std::to_chars takes no double
// (Emscripten's); used by DoubleToText there, and compared with
// std::to_chars by the tests. The digits of most values are worked out
// exactly in 128-bit integers; the rest go to DoubleToTextByPrintf.
std::string_view DoubleToTextPortable(double value, DoubleTextBuffer& buffer,
                                      WholeNumberDigits whole = WholeNumberDigits::All);

// The same text worked out with printf and strtod: slow (a dozen
// conversions) but for any double. The float form is FloatToText's where
// std::to_chars takes no float.
std::string_view DoubleToTextByPrintf(double value, DoubleTextBuffer& buffer,
                                      WholeNumberDigits whole = WholeNumberDigits::All);
std::string_view FloatToTextByPrintf(float value, DoubleTextBuffer& buffer,
                                     WholeNumberDigits whole = WholeNumberDigits::All);

} // namespace veldra
