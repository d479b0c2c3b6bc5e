#pragma once

#include "platform/WarningBox.h"
#include "rating/CalculationOutcome.h"
#include "rating/CalculatorFields.h"

#include <string>

namespace veldra {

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

private:
    CalculatorFields& fields_;
    WarningBox& warnings_;
    std::string decimalSeparator_;
};

} // namespace veldra
