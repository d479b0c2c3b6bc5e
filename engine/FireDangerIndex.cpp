#include "FireDangerIndex.h"

#include "BurningIndexConstants.h"
#include "Extended.h"
#include "RainCorrectionTable.h"
#include "WindAllowanceTable.h"

#include <cmath>
#include <cstddef>

namespace veldra {

namespace {

const RainBand* FindRainBand(double rainfall) {
    const Extended r = rainfall; // exact: every double is an extended value
    for (const RainBand& band : RainCorrectionTable) {
        if (FromConstant(band.lowerExcluded) < r &&
            (!band.hasUpperBound || r < FromConstant(band.upperExcluded))) {
            return &band;
        }
    }
    if (r == FromConstant(kRain38_5)) {
        return &RainCorrectionTable[kSharedRainBoundBand];
    }
    return nullptr;
}

Extended RainFactor(double rainfall, double daysSinceRain) {
    const RainBand* band = FindRainBand(rainfall);
    if (band == nullptr || daysSinceRain > band->lastDay) {
        return 1;
    }
    // Whole days pick their own column; anything below 1 uses day 1 and a
    // fraction moves up to the next whole day.
    int day = 1;
    if (daysSinceRain > 1) {
        day = static_cast<int>(std::ceil(daysSinceRain));
    }
    return FromConstant(kTenths[band->factorTenths[static_cast<std::size_t>(day - 1)]]);
}

} // namespace

double BurningIndex(double temperature, double humidity) {
    const ExtendedArithmeticScope scope;
    const double temperatureTerm =
        StoreAsDouble((Extended{temperature} - 3) * FromConstant(kTemperatureFactor));
    const double humidityTerm =
        StoreAsDouble((90 - Extended{humidity}) * FromConstant(kHumidityFactor));
    const double difference = StoreAsDouble(Extended{temperatureTerm} - Extended{humidityTerm});
    return StoreAsDouble((Extended{difference} / 2 + Extended{humidityTerm}) /
                         FromConstant(kBurningDivisor));
}

double ApplyWindCorrection(double burningIndex, double windSpeed) {
    const ExtendedArithmeticScope scope;
    int allowance = 0;
    for (const WindAllowanceRow& row : WindAllowanceTable) {
        if (row.lowerIncluded <= windSpeed && windSpeed < row.upperExcluded) {
            allowance = row.allowance;
            break;
        }
    }
    return StoreAsDouble(Extended{burningIndex} + static_cast<Extended>(allowance));
}

double ApplyRainCorrection(double windCorrectedIndex, double rainfall, double daysSinceRain) {
    const ExtendedArithmeticScope scope;
    return StoreAsDouble(Extended{windCorrectedIndex} * RainFactor(rainfall, daysSinceRain));
}

double ComputeFireDangerIndex(const WeatherReadings& readings) {
    const ExtendedArithmeticScope scope;
    const double burning = BurningIndex(readings.temperature, readings.humidity);
    const double windCorrected = ApplyWindCorrection(burning, readings.windSpeed);
    return ApplyRainCorrection(windCorrected, readings.rainfall, readings.daysSinceRain);
}

} // namespace veldra
