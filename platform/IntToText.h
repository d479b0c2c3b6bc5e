#pragma once

#include <cstdint>
#include <string>

namespace veldra {

// Decimal digits, a hyphen-minus before a negative value; no leading zeros,
// spaces or digit grouping.
std::string IntToText(std::int64_t value);

} // namespace veldra
