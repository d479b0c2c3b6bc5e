#pragma once

#include "CalculatorFields.h"
#include "Extended.h"
#include "WarningBox.h"

#include <array>
#include <optional>
#include <string>

namespace veldra {

inline constexpr std::string_view kTemperatureWarning = "Please enter a valid temperature value.";
inline constexpr std::string_view kHumidityWarning = "Please enter a valid humidity value.";
inline constexpr std::string_view kWindWarning = "Please enter a valid wind value.";

// What "Calculate Rating" does to the window fields. Warnings go through
// `warnings` and end the action with nothing changed. A text that does not
// convert, or an arithmetic fault, raises ConversionError or
// FloatingPointError at that point; whatever was already written stays.
class CalculateAction {
public:
    CalculateAction(CalculatorFields& fields, WarningBox& warnings,
                    std::string decimalSeparator = ".");

    // Checks the limits (70, 100, 200), substitutes 10 days and 1 mm for
    // values of 0 or less, computes and rounds the fire danger index and
    // shows it with its class, colour, control guide and discomfort index.
    void Run();

    // Converts humidity then temperature, keeping the extended values, and
    // puts the discomfort text into Label15.
    void ShowDiscomfortIndex();

    // The unrounded fire danger index of the latest Run, for callers that
    // report it beside the rating; nullopt when that Run stopped before
    // computing it. The window never shows it.
    std::optional<double> UnroundedIndex() const { return unroundedIndex_; }

private:
    // A field's text converted to the extended format. Within one Run each
    // text is converted once: the conversion depends on the text alone, and
    // only the action itself changes a field's text while it runs (Write
    // forgets the old value).
    Extended Read(InputField field);
    double ReadStored(InputField field);
    void Write(InputField field, std::string_view text);
    void ShowDiscomfortIndexOfFields();

    CalculatorFields& fields_;
    WarningBox& warnings_;
    std::string decimalSeparator_;
    std::optional<double> unroundedIndex_;
    std::array<std::optional<Extended>, kInputFieldCount> converted_;
};

} // namespace veldra
