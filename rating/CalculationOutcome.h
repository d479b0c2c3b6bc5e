#pragma once

#include "engine/Extended.h"
#include "engine/WeatherReadings.h"
#include "rating/CalculatorFields.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

namespace veldra {

inline constexpr std::string_view kTemperatureWarning = "Please enter a valid temperature value.";
inline constexpr std::string_view kHumidityWarning = "Please enter a valid humidity value.";
inline constexpr std::string_view kWindWarning = "Please enter a valid wind value.";

// The highest reading each checked field accepts, in the order checked,
// and the warning beyond it.
struct UpperLimit {
    InputField field;
    int highestAccepted;
    std::string_view warning;
};
inline constexpr std::array<UpperLimit, 3> kUpperLimits{{
    {InputField::Temperature, 70, kTemperatureWarning},
    {InputField::Humidity, 100, kHumidityWarning},
    {InputField::Wind, 200, kWindWarning},
}};

// What a field shows after a reading of 0 or less is replaced.
inline constexpr std::string_view kDefaultDaysSinceRain = "10";
inline constexpr std::string_view kDefaultRainfall = "1";

// The defaults' values, as the rating takes them.
const Extended& DefaultDaysSinceRainValue();
const Extended& DefaultRainfallValue();

// The texts of the five input fields, in their order.
using InputTexts = std::array<std::string_view, kInputFieldCount>;

// What "Calculate Rating" makes of the five input texts, worked out before
// anything is shown: the steps in their order, each taken only when those
// before it succeeded.
//   1. Temperature, humidity and wind converted and checked against 70,
//      100 and 200; the first one beyond its limit gives `warning` and
//      nothing else happens.
//   2. Days since rain converted; 0 or less is replaced by 10.
//   3. Rainfall converted; 0 or less is replaced by 1, and the days by 10.
//   4. The readings stored as doubles and the unrounded index computed.
//   5. The index rounded to the rating.
//   6. The discomfort index from temperature and humidity.
// A conversion or arithmetic error ends the steps where it occurs, with
// `error` holding it; the results of the steps before it stay.
struct CalculationOutcome {
    std::string_view warning;
    // The field whose limit gave `warning`, or whose text did not convert
    // (the `error`); unset for an arithmetic error, which no field causes alone.
    std::optional<InputField> refusedField;
    bool daysReplaced = false;               // the days field shows kDefaultDaysSinceRain
    bool rainfallReplaced = false;           // the days and rainfall fields show the defaults
    std::optional<WeatherReadings> readings; // as stored for the index
    std::optional<double> unroundedIndex;
    std::optional<std::int32_t> rating;
    std::optional<std::int32_t> discomfortIndex;
    std::exception_ptr error;

    bool Completed() const { return discomfortIndex.has_value(); }
};

CalculationOutcome CalculateOutcome(const InputTexts& texts, std::string_view decimalSeparator);

// Values a caller already holds for some of the typed texts, or null: each
// one what TextToFloat makes of that field's text with the same separator.
// A caller rating long runs of repeated readings converts each distinct
// text once and passes its value here.
using KnownConversions = std::array<const Extended*, kInputFieldCount>;

CalculationOutcome CalculateOutcome(const InputTexts& texts, std::string_view decimalSeparator,
                                    const KnownConversions& known);

// The text `field` shows once the outcome is on show: the default that
// replaced its reading, or nullopt where the field keeps what was typed.
std::optional<std::string_view> ReplacementText(const CalculationOutcome& outcome,
                                                InputField field);
// The same from the outcome's two flags.
std::optional<std::string_view> ReplacementText(bool daysReplaced, bool rainfallReplaced,
                                                InputField field);

} // namespace veldra
