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

constexpr UpperLimit kUpperLimits[] = {
    {InputField::Temperature, 70, kTemperatureWarning},
    {InputField::Humidity, 100, kHumidityWarning},
    {InputField::Wind, 200, kWindWarning},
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
    const auto replace = [&](InputField field, std::string_view text) {
        texts[static_cast<std::size_t>(field)] = text;
        convert(field);
    };

    for (const UpperLimit& limit : kUpperLimits) {
        convert(limit.field);
        if (value(limit.field) > static_cast<Extended>(limit.highestAccepted)) {
            outcome.warning = limit.warning;
            return;
        }
    }
    convert(InputField::DaysSinceRain);
    if (!(value(InputField::DaysSinceRain) > Extended{0})) {
        replace(InputField::DaysSinceRain, kDefaultDaysSinceRain);
        outcome.daysReplaced = true;
    }
    convert(InputField::Rainfall);
    if (!(value(InputField::Rainfall) > Extended{0})) {
        // No rain on record: the days go back to their default too.
        replace(InputField::DaysSinceRain, kDefaultDaysSinceRain);
        replace(InputField::Rainfall, kDefaultRainfall);
        outcome.rainfallReplaced = true;
    }

    WeatherReadings readings{};
    readings.temperature = StoreAsDouble(value(InputField::Temperature));
    readings.humidity = StoreAsDouble(value(InputField::Humidity));
    readings.windSpeed = StoreAsDouble(value(InputField::Wind));
    readings.daysSinceRain = StoreAsDouble(value(InputField::DaysSinceRain));
    readings.rainfall = StoreAsDouble(value(InputField::Rainfall));

    const double index = ComputeFireDangerIndex(readings);
    outcome.unroundedIndex = index;
    outcome.rating = static_cast<std::int32_t>(RoundHalfToEven(index));
    outcome.discomfortIndex =
        ComputeDiscomfortIndex(value(InputField::Temperature), value(InputField::Humidity));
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

std::optional<std::string_view> ReplacementText(const CalculationOutcome& outcome,
                                                InputField field) {
    switch (field) {
    case InputField::DaysSinceRain:
        if (outcome.daysReplaced || outcome.rainfallReplaced) {
            return kDefaultDaysSinceRain;
        }
        break;
    case InputField::Rainfall:
        if (outcome.rainfallReplaced) {
            return kDefaultRainfall;
        }
        break;
    case InputField::Temperature:
    case InputField::Humidity:
    case InputField::Wind:
        break;
    }
    return std::nullopt;
}

} // namespace veldra
