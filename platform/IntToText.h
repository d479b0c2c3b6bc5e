#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldra {

// Room for the text of any 64-bit integer ("-9223372036854775808").
using IntTextBuffer = std::array<char, 20>;

// Decimal digits, a hyphen-minus before a negative value; no leading zeros,
// spaces or digit grouping.
std::string IntToText(std::int64_t value);

// The same text, written into `buffer` (for callers that write many).
std::string_view IntToText(std::int64_t value, IntTextBuffer& buffer);

} // namespace veldra
