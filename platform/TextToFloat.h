#pragma once

#include "engine/Extended.h"

#include <string_view>

namespace veldra {

// The decimal separator used where the user's settings name none.
inline constexpr std::string_view kDefaultDecimalSeparator = ".";

// True when `text` has the form of a number: optional leading and trailing
// spaces (U+0020 only), an optional "+" or "-", digits with at most one
// `decimalSeparator` (at least one digit in all), and an optional exponent
// ("E" or "e", optional sign, one or more digits). No digit grouping, no
// "inf", "nan" or hexadecimal.
bool IsFloatText(std::string_view text, std::string_view decimalSeparator);

// Converts `text` (UTF-8) to the extended value nearest to it. Raises
// ConversionError("'<text>' is not a valid floating point value") for any
// other form, the empty text included, and for a magnitude beyond the
// extended range. A magnitude too small for the format becomes 0.
Extended TextToFloat(std::string_view text,
                     std::string_view decimalSeparator = kDefaultDecimalSeparator);

} // namespace veldra
