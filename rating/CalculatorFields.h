#pragma once

#include "engine/Colour.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace veldra {

// The five input fields, in the order the window shows them.
enum class InputField { Temperature, Humidity, Wind, DaysSinceRain, Rainfall };
inline constexpr std::size_t kInputFieldCount = 5;

// What the fields and the rating show when the window opens and after
// "Clear Values".
inline constexpr std::array<std::string_view, kInputFieldCount> kInputStartTexts{"0", "0", "0",
                                                                                 "10", "1"};
inline constexpr std::string_view kRatingStartText = "0";

// The window fields the Calculate action reads and writes, and nothing
// more. The real window implements it on its controls; tests and the
// command-line rater use plain values.
class CalculatorFields {
public:
    virtual ~CalculatorFields() = default;

    virtual std::string Text(InputField field) const = 0;
    virtual void SetText(InputField field, std::string_view text) = 0;

    // The danger rating, drawn in its class's colour.
    virtual void SetRatingCaption(std::string_view caption) = 0;
    virtual void SetRatingColour(Rgb colour) = 0;
    // The colour-code text beside it, in the same colour.
    virtual void SetColourCodeCaption(std::string_view caption) = 0;
    virtual void SetColourCodeColour(Rgb colour) = 0;
    // The control guide's lines.
    virtual void ClearControlGuide() = 0;
    virtual void AppendControlGuideLine(std::string_view line) = 0;
    // The discomfort index with its comfort class.
    virtual void SetDiscomfortCaption(std::string_view caption) = 0;
};

} // namespace veldra
