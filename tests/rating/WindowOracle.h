#pragma once
// What the calculator window shows after Calculate for given readings: the
// action on the window's plain fields, with a warning box that records.

#include "engine/FireDangerIndex.h"
#include "engine/FloatingPointError.h"
#include "platform/ConversionError.h"
#include "platform/TextToFloat.h"
#include "rating/CalculateAction.h"
#include "rating/PlainCalculatorFields.h"
#include "tests/rating/ReadingCases.h"
#include "tests/rating/RecordingWarningBox.h"

#include <optional>
#include <string>

namespace veldra {

struct WindowResult {
    ReadingRow inputsAfter;        // the fields after Calculate
    std::string ratingCaption;     // rating
    std::string colourCodeCaption; // colour code
    std::string discomfortCaption; // discomfort text
    std::optional<double> index;   // the index from the stored readings
    std::string problem;           // warning text or error message
};

inline WindowResult CalculateInWindow(const ReadingRow& readings) {
    PlainCalculatorFields fields;
    RecordingWarningBox warnings;
    fields.inputs = readings;
    WindowResult result;
    try {
        CalculateAction(fields, warnings, ".").Run();
    } catch (const ConversionError& error) {
        result.problem = error.what();
    } catch (const FloatingPointError& error) {
        result.problem = error.what();
    }
    if (!warnings.shown.empty()) {
        result.problem = warnings.shown.front();
    }
    result.inputsAfter = fields.inputs;
    if (result.problem.empty()) {
        result.ratingCaption = fields.ratingCaption;
        result.colourCodeCaption = fields.colourCodeCaption;
        result.discomfortCaption = fields.discomfortCaption;
        // Worked out again from the fields the window ended with.
        WeatherReadings stored{};
        double* parts[] = {&stored.temperature, &stored.humidity, &stored.windSpeed,
                           &stored.daysSinceRain, &stored.rainfall};
        for (std::size_t i = 0; i < 5; ++i) {
            *parts[i] = StoreAsDouble(TextToFloat(fields.inputs[i]));
        }
        result.index = ComputeFireDangerIndex(stored);
    }
    return result;
}

} // namespace veldra
