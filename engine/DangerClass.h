#pragma once

#include "Colour.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace veldra {

// Colour codes of the rounded fire danger index, lowest danger first.
enum class DangerClass { Blue, Green, Yellow, Orange, Red };

// The class whose inclusive range holds `roundedIndex`: Blue 0-20, Green
// 21-45, Yellow 46-60, Orange 61-75, Red 76 and above. A negative index has
// no class.
std::optional<DangerClass> ClassifyDanger(std::int32_t roundedIndex);

// "Blue", "Green", "Yellow", "Orange" or "Red".
std::string_view ColourCodeText(DangerClass danger);

// Colour of the rating and of the colour-code text. Orange is drawn in the
// same pure red as Red.
Rgb FontColour(DangerClass danger);

// The control guide, one entry per display line, in order.
std::span<const std::string_view> GuideLines(DangerClass danger);

} // namespace veldra
