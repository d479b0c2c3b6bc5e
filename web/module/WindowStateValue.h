#pragma once

#include "engine/Colour.h"
#include "rating/PlainCalculatorFields.h"

#include <emscripten/val.h>

#include <string>

namespace veldra {

// A colour as the page writes it: "#rrggbb".
std::string ColourText(Rgb colour);

// The window's fields as the page holds them, a plain JavaScript object:
//   { inputs: [5 texts], rating, ratingColour, colourCode, colourCodeColour,
//     controlGuide: [lines], discomfort }
// A colour is "#rrggbb", or null for the system text colour the labels
// start in.
emscripten::val StateToValue(const PlainCalculatorFields& fields);
PlainCalculatorFields StateFromValue(const emscripten::val& state);

} // namespace veldra
