/*
 * Rates a row from three partial results, each looked up by the texts it depends on and made by a
 * Make overload when it is not remembered. Rate joins them with the wind and rain arithmetic,
 * which is done afresh for each row. Anything that would need a warning or an error message ends
 * in false instead.
 */
#include "rating/RememberedSteps.h"

#include "engine/DiscomfortIndex.h"
#include "engine/FireDangerIndex.h"
#include "engine/Rounding.h"
#include "platform/TextToFloat.h"

#include <cstddef>

namespace veldra {

namespace {

constexpr std::size_t Index(InputField field) {
    return static_cast<std::size_t>(field);
}

bool WithinLimit(InputField field, const Extended& value) {
    for (const UpperLimit& limit : kUpperLimits) {
        if (limit.field == field) {
            // A reading equal to its limit is accepted; only one above it fails.
            return !(value > static_cast<Extended>(limit.highestAccepted));
        }
    }
    // Days and rainfall do not go through this check; a field without an entry has no upper limit.
    return true;
}

} // namespace

RememberedSteps::RememberedSteps(std::string_view decimalSeparator)
    : decimalSeparator_(decimalSeparator) {}

// Each maker takes the steps of its readings as CalculateOutcome does; any
// fault there leaves the row to CalculateOutcome.
void RememberedSteps::Make(const std::array<std::string_view, 2>& texts,
                           TemperatureAndHumidity& out) const {
    // Cleared first, so an early return or an exception leaves the result marked unusable.
    out.completes = false;
    try {
        const Extended temperature = TextToFloat(texts[0], decimalSeparator_);
        const Extended humidity = TextToFloat(texts[1], decimalSeparator_);
        if (!WithinLimit(InputField::Temperature, temperature) ||
            !WithinLimit(InputField::Humidity, humidity)) {
            return;
        }
        // The burning index takes readings rounded to double, the discomfort index the unrounded
        // ones. Using one form for both could change a result.
        out.burningIndex = BurningIndex(StoreAsDouble(temperature), StoreAsDouble(humidity));
        out.discomfortIndex = ComputeDiscomfortIndex(temperature, humidity);
        out.completes = true;
    } catch (...) {
    }
}

void RememberedSteps::Make(const std::array<std::string_view, 1>& texts, Wind& out) const {
    out.completes = false;
    try {
        const Extended wind = TextToFloat(texts[0], decimalSeparator_);
        if (!WithinLimit(InputField::Wind, wind)) {
            return;
        }
        out.allowance = WindAllowance(StoreAsDouble(wind));
        out.completes = true;
    } catch (...) {
    }
}

void RememberedSteps::Make(const std::array<std::string_view, 2>& texts,
                           DaysAndRainfall& out) const {
    out.completes = false;
    try {
        Extended days = TextToFloat(texts[0], decimalSeparator_);
        // Zero and negative days both count as not given.
        out.daysReplaced = !(days > Extended{0});
        if (out.daysReplaced) {
            days = DefaultDaysSinceRainValue();
        }
        Extended rainfall = TextToFloat(texts[1], decimalSeparator_);
        out.rainfallReplaced = !(rainfall > Extended{0});
        // Rainfall of zero or less resets the days as well, even valid ones: days "12" with
        // rainfall "0" uses both defaults, while `daysReplaced` stays false.
        if (out.rainfallReplaced) {
            days = DefaultDaysSinceRainValue();
            rainfall = DefaultRainfallValue();
        }
        // Rainfall goes first here, the reverse of the key's order.
        out.factor =
            CompactExtended(RainCorrectionFactor(StoreAsDouble(rainfall), StoreAsDouble(days)));
        out.completes = true;
    } catch (...) {
    }
}

bool RememberedSteps::Rate(const InputTexts& texts, CompletedSteps& out, ReadableAfter after) {
    // The type of `value` picks the Make overload, so one lambda serves all three memos.
    const auto make = [this](const auto& keyTexts, auto& value) { Make(keyTexts, value); };
    // The key order has to match how Make reads `texts`: temperature, then humidity. Swapped, they
    // would still convert and give a wrong index.
    const TemperatureAndHumidity& pair = temperatureAndHumidity_.Find(
        {texts[Index(InputField::Temperature)], texts[Index(InputField::Humidity)]}, make, after);
    if (!pair.completes) {
        return false;
    }
    const Wind& wind = wind_.Find({texts[Index(InputField::Wind)]}, make, after);
    if (!wind.completes) {
        return false;
    }
    const DaysAndRainfall& rain = daysAndRainfall_.Find(
        {texts[Index(InputField::DaysSinceRain)], texts[Index(InputField::Rainfall)]}, make, after);
    if (!rain.completes) {
        return false;
    }
    // Partial results that each complete can still fail together, for instance when the index does
    // not fit 32 bits. `unroundedIndex` may be written by then, so `out` means something only when
    // true is returned.
    try {
        out.unroundedIndex = ApplyRainFactor(ApplyWindAllowance(pair.burningIndex, wind.allowance),
                                             rain.factor.Value());
        out.rating = RoundHalfToEven32(out.unroundedIndex);
    } catch (...) {
        return false;
    }
    out.discomfortIndex = pair.discomfortIndex;
    out.daysReplaced = rain.daysReplaced;
    out.rainfallReplaced = rain.rainfallReplaced;
    return true;
}

} // namespace veldra
