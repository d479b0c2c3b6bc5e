/*
 * Carries the calculator's fields between C++ and the page as a plain JavaScript object.
 * StateToValue builds the object; StateFromValue starts from default fields and takes over what
 * the page's object holds in the expected form, so a missing or mistyped entry falls back instead
 * of failing. Both directions share the "#rrggbb" text form, with null standing for an unset
 * colour.
 */
#include "web/module/WindowStateValue.h"

#include <cstdio>
#include <string>

namespace veldra {

namespace {

using emscripten::val;

val ColourValue(const std::optional<Rgb>& colour) {
    return colour ? val(ColourText(*colour)) : val::null();
}

std::optional<Rgb> ColourFromValue(const val& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    const std::string text = value.as<std::string>();
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    // "#ff8000" gives 255, 128 and 0; "#ff" stops after one conversion and counts as no colour.
    if (std::sscanf(text.c_str(), "#%02x%02x%02x", &red, &green, &blue) != 3) {
        return std::nullopt;
    }
    return Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
               static_cast<std::uint8_t>(blue)};
}

std::string TextOr(const val& value, std::string fallback) {
    return value.isString() ? value.as<std::string>() : fallback;
}

} // namespace

std::string ColourText(Rgb colour) {
    // Seven characters, "#" and six digits, plus the terminating zero fill the buffer exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

val StateToValue(const PlainCalculatorFields& fields) {
    val inputs = val::array();
    for (const std::string& text : fields.inputs) {
        inputs.call<void>("push", text);
    }
    val guide = val::array();
    for (const std::string& line : fields.controlGuideLines) {
        guide.call<void>("push", line);
    }
    val state = val::object();
    state.set("inputs", inputs);
    state.set("rating", fields.ratingCaption);
    state.set("ratingColour", ColourValue(fields.ratingColour));
    state.set("colourCode", fields.colourCodeCaption);
    state.set("colourCodeColour", ColourValue(fields.colourCodeColour));
    state.set("controlGuide", guide);
    state.set("discomfort", fields.discomfortCaption);
    return state;
}

PlainCalculatorFields StateFromValue(const val& state) {
    PlainCalculatorFields fields;
    // Reading a property of null or undefined throws in JavaScript, so the defaults are returned
    // first.
    if (state.isNull() || state.isUndefined()) {
        return fields;
    }
    const val inputs = state["inputs"];
    if (inputs.isArray()) {
        // The count comes from the fields, not the page: surplus entries are ignored, and an
        // absent one reads as undefined and becomes empty.
        for (std::size_t i = 0; i < fields.inputs.size(); ++i) {
            fields.inputs[i] = TextOr(inputs[i], "");
        }
    }
    fields.ratingCaption = TextOr(state["rating"], fields.ratingCaption);
    fields.ratingColour = ColourFromValue(state["ratingColour"]);
    fields.colourCodeCaption = TextOr(state["colourCode"], "");
    fields.colourCodeColour = ColourFromValue(state["colourCodeColour"]);
    const val guide = state["controlGuide"];
    if (guide.isArray()) {
        const int length = guide["length"].as<int>();
        for (int i = 0; i < length; ++i) {
            // An entry that is not text still takes a line, an empty one.
            fields.controlGuideLines.push_back(TextOr(guide[i], ""));
        }
    }
    fields.discomfortCaption = TextOr(state["discomfort"], "");
    return fields;
}

} // namespace veldra
