#include "FireDangerIndex.h"

#include "Extended.h"
#include "RainCorrectionTable.h"
#include "WindAllowanceTable.h"

#include <cmath>
#include <cstddef>

namespace veldra {

namespace {

constexpr Extended kTemperatureFactor = 6.7L;
constexpr Extended kHumidityFactor = 2.6L;
constexpr Extended kBurningDivisor = 3.3L;

const RainBand* FindRainBand(double rainfall) {
    const Extended r = rainfall; // exact: every double is an extended value
    for (const RainBand& band : RainCorrectionTable) {
        if (band.lowerExcluded < r && r < band.upperExcluded) {
            return &band;
        }
    }
    if (r == kSharedRainBound) {
        return &RainCorrectionTable[kSharedRainBoundBand];
    }
    return nullptr;
}

Extended RainFactor(double rainfall, double daysSinceRain) {
    const RainBand* band = FindRainBand(rainfall);
    if (band == nullptr) {
        return 1.0L;
    }
    if (daysSinceRain > band->lastDay) {
        return 1.0L;
    }
    // Whole days pick their own column; anything below 1 uses day 1 and a
    // fraction moves up to the next whole day.
    int day = 1;
    if (daysSinceRain > 1) {
        day = static_cast<int>(std::ceil(daysSinceRain));
    }
    return band->factors[static_cast<std::size_t>(day - 1)];
}

} // namespace

double BurningIndex(double temperature, double humidity) {
    const double temperatureTerm = StoreAsDouble((Extended{temperature} - 3) * kTemperatureFactor);
    const double humidityTerm = StoreAsDouble((90 - Extended{humidity}) * kHumidityFactor);
    const double difference = StoreAsDouble(Extended{temperatureTerm} - Extended{humidityTerm});
    return StoreAsDouble((Extended{difference} / 2 + Extended{humidityTerm}) / kBurningDivisor);
}

double ApplyWindCorrection(double burningIndex, double windSpeed) {
    int allowance = 0;
    for (const WindAllowanceRow& row : WindAllowanceTable) {
        if (row.lowerIncluded <= windSpeed && windSpeed < row.upperExcluded) {
            allowance = row.allowance;
            break;
        }
    }
    return StoreAsDouble(Extended{burningIndex} + allowance);
}

double ApplyRainCorrection(double windCorrectedIndex, double rainfall, double daysSinceRain) {
    return StoreAsDouble(Extended{windCorrectedIndex} * RainFactor(rainfall, daysSinceRain));
}

double ComputeFireDangerIndex(const WeatherReadings& readings) {
    const double burning = BurningIndex(readings.temperature, readings.humidity);
    const double windCorrected = ApplyWindCorrection(burning, readings.windSpeed);
    return ApplyRainCorrection(windCorrected, readings.rainfall, readings.daysSinceRain);
}

} // namespace veldra
