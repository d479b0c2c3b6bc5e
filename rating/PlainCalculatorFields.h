/*
 * Implements the CalculatorFields interface in memory: the setters overwrite plain members, the
 * control guide grows line by line until it is cleared, and comparison covers the whole state.
 * Code written against the interface can thus run without a window and have its result read
 * straight from the members.
 */
#pragma once

#include "rating/CalculatorFields.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace veldra {

// The window fields held as plain values, starting as the window starts.
// A colour of nullopt is the system window-text colour the labels start in.
struct PlainCalculatorFields final : CalculatorFields {
    // One start text per input, in InputField order, because the enum value is the index.
    std::array<std::string, kInputFieldCount> inputs{
        std::string(kInputStartTexts[0]), std::string(kInputStartTexts[1]),
        std::string(kInputStartTexts[2]), std::string(kInputStartTexts[3]),
        std::string(kInputStartTexts[4])};
    std::string ratingCaption{kRatingStartText};
    // Unset until the first SetRatingColour; no setter makes it unset again.
    std::optional<Rgb> ratingColour;
    std::string colourCodeCaption;
    std::optional<Rgb> colourCodeColour;
    std::vector<std::string> controlGuideLines;
    std::string discomfortCaption;

    // Gives direct access for editing in place. The index is not range-checked, so `field` has to
    // be a real input.
    std::string& Input(InputField field) { return inputs[static_cast<std::size_t>(field)]; }

    // Returns a copy, which a later SetText does not change.
    std::string Text(InputField field) const override {
        return inputs[static_cast<std::size_t>(field)];
    }
    void SetText(InputField field, std::string_view text) override { Input(field) = text; }
    void SetRatingCaption(std::string_view caption) override { ratingCaption = caption; }
    void SetRatingColour(Rgb colour) override { ratingColour = colour; }
    void SetColourCodeCaption(std::string_view caption) override { colourCodeCaption = caption; }
    void SetColourCodeColour(Rgb colour) override { colourCodeColour = colour; }
    void ClearControlGuide() override { controlGuideLines.clear(); }
    void AppendControlGuideLine(std::string_view line) override {
        controlGuideLines.emplace_back(line);
    }
    void SetDiscomfortCaption(std::string_view caption) override { discomfortCaption = caption; }

    // A member added to this struct has to be added here too, or differing states would compare
    // equal. An unset colour equals only another unset one.
    friend bool operator==(const PlainCalculatorFields& a, const PlainCalculatorFields& b) {
        return a.inputs == b.inputs && a.ratingCaption == b.ratingCaption &&
               a.ratingColour == b.ratingColour && a.colourCodeCaption == b.colourCodeCaption &&
               a.colourCodeColour == b.colourCodeColour &&
               a.controlGuideLines == b.controlGuideLines &&
               a.discomfortCaption == b.discomfortCaption;
    }
};

} // namespace veldra
