/*
 * Turns the five input texts into a rating and a discomfort index without touching a window.
 * CalculateOutcome hands TakeSteps an outcome by reference and catches whatever it throws, so the
 * caller gets the results reached before an error together with the error itself. A limit warning
 * ends the steps early with neither result nor error.
 */
#include "CalculationOutcome.h"

#include "DiscomfortIndex.h"
#include "Extended.h"
#include "FireDangerIndex.h"
#include "Rounding.h"
#include "TextToFloat.h"

#include <cstddef>

namespace veldra {

namespace {

struct UpperLimit {
    InputField field;
    int highestAccepted;
    std::string_view warning;
};

// Table order decides which warning wins: 80 degrees with 120 percent reports the temperature
// alone. The limits themselves pass, so 70 is accepted.
constexpr UpperLimit kUpperLimits[] = {
    {InputField::Edit1, 70, kTemperatureWarning},
    {InputField::Edit2, 100, kHumidityWarning},
    {InputField::Edit3, 200, kWindWarning},
};

std::string_view TextOf(const InputTexts& texts, InputField field) {
    return texts[static_cast<std::size_t>(field)];
}

// The steps up to the first error, which propagates.
void TakeSteps(InputTexts texts, std::string_view separator, CalculationOutcome& outcome) {
    // Each text is converted once: a conversion depends on the text alone.
    std::array<Extended, kInputFieldCount> values{};
    const auto convert = [&](InputField field) {
        values[static_cast<std::size_t>(field)] = TextToFloat(TextOf(texts, field), separator);
    };
    const auto value = [&](InputField field) { return values[static_cast<std::size_t>(field)]; };
    // Changing the text alone would leave the old value in the calculation, so the new text is
    // converted at once.
    const auto replace = [&](InputField field, std::string_view text) {
        texts[static_cast<std::size_t>(field)] = text;
        convert(field);
    };

    for (const UpperLimit& limit : kUpperLimits) {
        // Converted and checked in turn: a temperature over its limit returns before the humidity
        // text is converted.
        convert(limit.field);
        if (value(limit.field) > static_cast<Extended>(limit.highestAccepted)) {
            outcome.warning = limit.warning;
            return;
        }
    }
    convert(InputField::Edit4);
    if (!(value(InputField::Edit4) > Extended{0})) {
        replace(InputField::Edit4, kDefaultDaysSinceRain);
        outcome.daysReplaced = true;
    }
    convert(InputField::Edit5);
    if (!(value(InputField::Edit5) > Extended{0})) {
        // No rain on record: the days go back to their default too.
        replace(InputField::Edit4, kDefaultDaysSinceRain);
        replace(InputField::Edit5, kDefaultRainfall);
        outcome.rainfallReplaced = true;
    }

    WeatherReadings readings{};
    // The fire index works on doubles; the discomfort index below takes the extended values
    // directly.
    readings.temperature = StoreAsDouble(value(InputField::Edit1));
    readings.humidity = StoreAsDouble(value(InputField::Edit2));
    readings.windSpeed = StoreAsDouble(value(InputField::Edit3));
    readings.daysSinceRain = StoreAsDouble(value(InputField::Edit4));
    readings.rainfall = StoreAsDouble(value(InputField::Edit5));

    const double index = ComputeFireDangerIndex(readings);
    outcome.unroundedIndex = index;
    // Ties go to the even number: 2.5 gives 2 and 3.5 gives 4. Stored before the discomfort step,
    // so the rating survives an error there.
    outcome.rating = static_cast<std::int32_t>(RoundHalfToEven(index));
    outcome.discomfortIndex =
        ComputeDiscomfortIndex(value(InputField::Edit1), value(InputField::Edit2));
}

} // namespace

CalculationOutcome CalculateOutcome(const InputTexts& texts, std::string_view decimalSeparator) {
    CalculationOutcome outcome;
    try {
        TakeSteps(texts, decimalSeparator, outcome);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    return outcome;
}

} // namespace veldra
