#pragma once

#include "PlainCalculatorFields.h"

#include <emscripten/val.h>

namespace veldra {

// The window's fields as the page holds them, a plain JavaScript object:
//   { inputs: [5 texts], rating, ratingColour, colourCode, colourCodeColour,
//     controlGuide: [lines], discomfort }
// A colour is "#rrggbb", or null for the system text colour the labels
// start in.
emscripten::val StateToValue(const PlainCalculatorFields& fields);
PlainCalculatorFields StateFromValue(const emscripten::val& state);

} // namespace veldra
