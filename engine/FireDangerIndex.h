#pragma once

#include "engine/Extended.h"
#include "engine/WeatherReadings.h"

namespace veldra {

// Burning index from temperature (deg C) and relative humidity (%), in four
// steps, each "stored" result rounded to a double:
//   t = (temperature - 3) * 6.7      extended, stored
//   h = (90 - humidity) * 2.6        extended, stored
//   d = t - h                        stored
//   (d / 2 + h) / 3.3                extended, stored
// 6.7, 2.6 and 3.3 are the extended values nearest the decimals.
// Raises FloatingPointError(Overflow) when a stored step leaves the double
// range (readings of the order of 1e307).
double BurningIndex(double temperature, double humidity);

// Adds the wind allowance of WindAllowanceTable for `windSpeed` (0 to 40
// points) in the extended format and stores the sum as a double. A wind speed
// below 0 (not in the table) is treated as calm: allowance 0.
double ApplyWindCorrection(double burningIndex, double windSpeed);

// The two halves of ApplyWindCorrection, for callers that meet the same wind
// speed many times: the allowance, and its addition.
int WindAllowance(double windSpeed);
double ApplyWindAllowance(double burningIndex, int allowance);

// Multiplies by the RainCorrectionTable factor for `rainfall` and
// `daysSinceRain`, the product in the extended format, stored as a double.
// Readings the table does not cover are decided as follows:
//   - rainfall of 0 or less: factor 1.0 (no rain, no reduction);
//   - rainfall of exactly 38.5: band 9;
//   - days since rain below 1: the column for 1 day;
//   - days since rain not a whole number (and not above the band's last
//     day): the next whole day up.
double ApplyRainCorrection(double windCorrectedIndex, double rainfall, double daysSinceRain);

// The two halves of ApplyRainCorrection: the factor (exact, from the
// table) and the multiplication.
Extended RainCorrectionFactor(double rainfall, double daysSinceRain);
double ApplyRainFactor(double windCorrectedIndex, const Extended& factor);

// The unrounded fire danger index: burning index, then the wind
// correction, then the rain correction. No side effects.
double ComputeFireDangerIndex(const WeatherReadings& readings);

} // namespace veldra
