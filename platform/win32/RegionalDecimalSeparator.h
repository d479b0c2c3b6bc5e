#pragma once

#include <string>

namespace veldra {

// The decimal separator of the user's regional settings, in UTF-8; "."
// when none is set.
std::string RegionalDecimalSeparator();

} // namespace veldra
