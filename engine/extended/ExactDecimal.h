#pragma once
// The exact decimal conversion, shared by the native and the portable
// implementations: it works on the fields of the extended format in whole
// numbers alone, so the result never depends on a C library's strtold
// (which on Windows misreads some long texts).

#include "engine/extended/RoundToExtended.h"

#include <cstdint>
#include <optional>
#include <string>

namespace veldra::exact {

// The extended value nearest to a decimal spelt in the "C" form
// ([-+]digits[.digits][e[-+]digits], at least one digit); nullopt when the
// text is not of that form or its magnitude rounds beyond the extended
// range. Texts of any length are converted exactly.
std::optional<ExtendedFields> ParseDecimalFields(const std::string& text);

} // namespace veldra::exact
