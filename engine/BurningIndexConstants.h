#pragma once

#include "engine/ExtendedConstant.h"

namespace veldra {

// 6.7, 2.6 and 3.3 of the burning index, as the extended values nearest to
// them.
inline constexpr ExtendedConstant kTemperatureFactor{0xD666666666666666, -61}; // 6.7
inline constexpr ExtendedConstant kHumidityFactor{0xA666666666666666, -62};    // 2.6
inline constexpr ExtendedConstant kBurningDivisor{0xD333333333333333, -62};    // 3.3

} // namespace veldra
