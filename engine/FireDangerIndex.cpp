#include "FireDangerIndex.h"

#include "BurningIndexConstants.h"
#include "Extended.h"
#include "RainCorrectionTable.h"
#include "WindAllowanceTable.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace veldra {

namespace {

// The table's bounds and factors as extended values, assembled once: the
// band search compares every rainfall with them.
struct RainTableValues {
    std::array<Extended, RainCorrectionTable.size()> lowerExcluded{};
    std::array<Extended, RainCorrectionTable.size()> upperExcluded{};
    std::array<Extended, kTenths.size()> tenths{};
    Extended sharedBound{};
};

const RainTableValues& RainValues() {
    static const RainTableValues values = [] {
        RainTableValues v;
        for (std::size_t i = 0; i < RainCorrectionTable.size(); ++i) {
            v.lowerExcluded[i] = FromConstant(RainCorrectionTable[i].lowerExcluded);
            v.upperExcluded[i] = FromConstant(RainCorrectionTable[i].upperExcluded);
        }
        for (std::size_t i = 0; i < kTenths.size(); ++i) {
            v.tenths[i] = FromConstant(kTenths[i]);
        }
        v.sharedBound = FromConstant(kRain38_5);
        return v;
    }();
    return values;
}

const RainBand* FindRainBand(double rainfall, const RainTableValues& values) {
    const Extended r = rainfall; // exact: every double is an extended value
    for (std::size_t i = 0; i < RainCorrectionTable.size(); ++i) {
        const RainBand& band = RainCorrectionTable[i];
        if (values.lowerExcluded[i] < r && (!band.hasUpperBound || r < values.upperExcluded[i])) {
            return &band;
        }
    }
    if (r == values.sharedBound) {
        return &RainCorrectionTable[kSharedRainBoundBand];
    }
    return nullptr;
}

Extended RainFactor(double rainfall, double daysSinceRain) {
    const RainTableValues& values = RainValues();
    const RainBand* band = FindRainBand(rainfall, values);
    if (band == nullptr || daysSinceRain > band->lastDay) {
        return 1;
    }
    // Whole days pick their own column; anything below 1 uses day 1 and a
    // fraction moves up to the next whole day.
    int day = 1;
    if (daysSinceRain > 1) {
        day = static_cast<int>(std::ceil(daysSinceRain));
    }
    return values.tenths[band->factorTenths[static_cast<std::size_t>(day - 1)]];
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
