#include "engine/FireDangerIndex.h"

#include "engine/BurningIndexConstants.h"
#include "engine/Extended.h"
#include "engine/RainCorrectionTable.h"
#include "engine/WindAllowanceTable.h"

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

// The bands follow one another: each one's upper bound is the next one's
// lower bound, and only the last is open above.
constexpr bool RainBandsFollowOneAnother() {
    for (std::size_t i = 1; i < RainCorrectionTable.size(); ++i) {
        const ExtendedConstant& upper = RainCorrectionTable[i - 1].upperExcluded;
        const ExtendedConstant& lower = RainCorrectionTable[i].lowerExcluded;
        if (!RainCorrectionTable[i - 1].hasUpperBound || upper.significand != lower.significand ||
            upper.exponent != lower.exponent) {
            return false;
        }
    }
    return !RainCorrectionTable.back().hasUpperBound;
}
static_assert(RainBandsFollowOneAnother());

// The band strictly between its bounds. With the bands following one
// another it is the last band whose lower bound lies below the rainfall,
// unless the rainfall sits on that band's upper bound. Counting the lower
// bounds below takes no branch on the rainfall (a table of varied readings
// would otherwise mispredict the search's exit on most rows).
const RainBand* FindRainBand(double rainfall, const RainTableValues& values) {
    const Extended r = rainfall; // exact: every double is an extended value
    std::size_t below = 0;
    for (const Extended& lower : values.lowerExcluded) {
        below += lower < r ? 1 : 0;
    }
    if (below != 0) {
        const std::size_t i = below - 1;
        if (!RainCorrectionTable[i].hasUpperBound || r < values.upperExcluded[i]) {
            return &RainCorrectionTable[i];
        }
    }
    if (r == values.sharedBound) {
        return &RainCorrectionTable[kSharedRainBoundBand];
    }
    return nullptr;
}

} // namespace

Extended RainCorrectionFactor(double rainfall, double daysSinceRain) {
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

int WindAllowance(double windSpeed) {
    // The rows follow one another from 0 up (WindAllowanceTable.h): the row
    // of a speed is the last one starting at or below it, counted without
    // a branch on the speed, and it holds the speed unless the speed is
    // beyond every bound.
    std::size_t started = 0;
    for (const WindAllowanceRow& row : WindAllowanceTable) {
        started += row.lowerIncluded <= windSpeed ? 1 : 0;
    }
    if (started != 0 && windSpeed < WindAllowanceTable[started - 1].upperExcluded) {
        return WindAllowanceTable[started - 1].allowance;
    }
    return 0;
}

double ApplyWindAllowance(double burningIndex, int allowance) {
    const ExtendedArithmeticScope scope;
    return StoreAsDouble(Extended{burningIndex} + static_cast<Extended>(allowance));
}

double ApplyWindCorrection(double burningIndex, double windSpeed) {
    return ApplyWindAllowance(burningIndex, WindAllowance(windSpeed));
}

double ApplyRainFactor(double windCorrectedIndex, const Extended& factor) {
    const ExtendedArithmeticScope scope;
    return StoreAsDouble(Extended{windCorrectedIndex} * factor);
}

double ApplyRainCorrection(double windCorrectedIndex, double rainfall, double daysSinceRain) {
    return ApplyRainFactor(windCorrectedIndex, RainCorrectionFactor(rainfall, daysSinceRain));
}

double ComputeFireDangerIndex(const WeatherReadings& readings) {
    const ExtendedArithmeticScope scope;
    const double burning = BurningIndex(readings.temperature, readings.humidity);
    const double windCorrected = ApplyWindCorrection(burning, readings.windSpeed);
    return ApplyRainCorrection(windCorrected, readings.rainfall, readings.daysSinceRain);
}

} // namespace veldra
