#pragma once

#include <cstddef>
#include <string_view>

namespace veldra {

// Room for the longest text ShortestText or ShortestFloatText writes.
inline constexpr std::size_t kShortestTextCapacity = 40;

// The shortest decimal that reads back as `value` (the decimal Python
// prints for a float), into `buffer`. The form may differ from Python's
// ("0.00001" for "1e-05"), the decimal never does, so the text converts to
// the same reading. NaN is "nan" and the infinities "inf" and "-inf", as
// Python prints them.
std::string_view ShortestText(double value, char (&buffer)[kShortestTextCapacity]);

// The same for a float32 reading: the shortest decimal that reads back as
// that float32.
std::string_view ShortestFloatText(float value, char (&buffer)[kShortestTextCapacity]);

} // namespace veldra
