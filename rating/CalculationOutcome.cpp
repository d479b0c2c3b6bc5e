/*
 * Turns the five reading texts into a fire danger rating and a discomfort index, with no access to
 * the window. TakeSteps converts, checks limits, substitutes defaults and computes, filling the
 * outcome as it goes. CalculateOutcome catches whatever it throws and stores it beside the results
 * reached so far, and ReplacementText tells a caller which fields to overwrite.
 */
#include "rating/CalculationOutcome.h"

#include "engine/DiscomfortIndex.h"
#include "engine/Extended.h"
#include "engine/FireDangerIndex.h"
#include "engine/Rounding.h"
#include "platform/ConversionError.h"
#include "platform/TextToFloat.h"

#include <cstddef>

namespace veldra {

// The defaults are converted once. They are whole numbers: digits are read
// before any separator, so no separator changes them.
const Extended& DefaultDaysSinceRainValue() {
    // Converted on the first call and kept from then on, so `known` can hold a pointer to it.
    static const Extended value = TextToFloat(kDefaultDaysSinceRain, ".");
    return value;
}

const Extended& DefaultRainfallValue() {
    static const Extended value = TextToFloat(kDefaultRainfall, ".");
    return value;
}

namespace {

// The steps up to the first error, which propagates.
void TakeSteps(InputTexts texts, std::string_view separator, KnownConversions known,
               CalculationOutcome& outcome) {
    // Each text is converted once: a conversion depends on the text alone.
    std::array<Extended, kInputFieldCount> values{};
    // A known conversion is taken in place of the text, so the two must stand for the same value.
    const auto convert = [&](InputField field) {
        const auto i = static_cast<std::size_t>(field);
        if (known[i] != nullptr) {
            values[i] = *known[i];
            return;
        }
        try {
            values[i] = TextToFloat(texts[i], separator);
        } catch (const ConversionError&) {
            outcome.refusedField = field;
            throw;
        }
    };
    const auto value = [&](InputField field) { return values[static_cast<std::size_t>(field)]; };
    // Text and known conversion change together; the convert call then picks up the ready value
    // without parsing.
    const auto replace = [&](InputField field, std::string_view text, const Extended& converted) {
        texts[static_cast<std::size_t>(field)] = text;
        known[static_cast<std::size_t>(field)] = &converted;
        convert(field);
    };

    // A value equal to its limit passes. Each field is converted just before its own check, so a
    // warning for one field comes ahead of a conversion error in a later one.
    for (const UpperLimit& limit : kUpperLimits) {
        convert(limit.field);
        if (value(limit.field) > static_cast<Extended>(limit.highestAccepted)) {
            outcome.warning = limit.warning;
            outcome.refusedField = limit.field;
            return;
        }
    }
    convert(InputField::DaysSinceRain);
    // Zero is replaced as well as negative values.
    if (!(value(InputField::DaysSinceRain) > Extended{0})) {
        replace(InputField::DaysSinceRain, kDefaultDaysSinceRain, DefaultDaysSinceRainValue());
        outcome.daysReplaced = true;
    }
    convert(InputField::Rainfall);
    // Days 5 with rainfall 0 become the two defaults, while `daysReplaced` stays false;
    // ReplacementText therefore looks at both flags for the days.
    if (!(value(InputField::Rainfall) > Extended{0})) {
        // No rain on record: the days go back to their default too.
        replace(InputField::DaysSinceRain, kDefaultDaysSinceRain, DefaultDaysSinceRainValue());
        replace(InputField::Rainfall, kDefaultRainfall, DefaultRainfallValue());
        outcome.rainfallReplaced = true;
    }

    WeatherReadings readings{};
    readings.temperature = StoreAsDouble(value(InputField::Temperature));
    readings.humidity = StoreAsDouble(value(InputField::Humidity));
    readings.windSpeed = StoreAsDouble(value(InputField::Wind));
    readings.daysSinceRain = StoreAsDouble(value(InputField::DaysSinceRain));
    readings.rainfall = StoreAsDouble(value(InputField::Rainfall));
    // Stored before the computing starts, so the readings remain in the outcome if a computation
    // throws.
    outcome.readings = readings;

    const double index = ComputeFireDangerIndex(readings);
    outcome.unroundedIndex = index;
    outcome.rating = RoundHalfToEven32(index);
    // Works from the converted values, not from the doubles in `readings`. If it throws, the
    // rating is already set and can still be shown.
    outcome.discomfortIndex =
        ComputeDiscomfortIndex(value(InputField::Temperature), value(InputField::Humidity));
}

} // namespace

CalculationOutcome CalculateOutcome(const InputTexts& texts, std::string_view decimalSeparator) {
    // The empty conversions are all null, so each text is converted.
    return CalculateOutcome(texts, decimalSeparator, KnownConversions{});
}

CalculationOutcome CalculateOutcome(const InputTexts& texts, std::string_view decimalSeparator,
                                    const KnownConversions& known) {
    CalculationOutcome outcome;
    try {
        TakeSteps(texts, decimalSeparator, known, outcome);
    } catch (...) {
        // `outcome` was filled by reference, so the steps done before the throw are kept. A
        // warning ends the steps by a plain return and leaves `error` null.
        outcome.error = std::current_exception();
    }
    return outcome;
}

std::optional<std::string_view> ReplacementText(const CalculationOutcome& outcome,
                                                InputField field) {
    return ReplacementText(outcome.daysReplaced, outcome.rainfallReplaced, field);
}

std::optional<std::string_view> ReplacementText(bool daysReplaced, bool rainfallReplaced,
                                                InputField field) {
    // The days follow either flag, the rainfall only its own; the other three readings have no
    // default.
    switch (field) {
    case InputField::DaysSinceRain:
        if (daysReplaced || rainfallReplaced) {
            return kDefaultDaysSinceRain;
        }
        break;
    case InputField::Rainfall:
        if (rainfallReplaced) {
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
