#pragma once

#include "engine/Colour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace veldra {

// Colour codes of the rounded fire danger index, lowest danger first.
enum class DangerClass { Blue, Green, Yellow, Orange, Red };

// Their names, in the same order.
inline constexpr std::array<std::string_view, 5> kDangerClassNames{"Blue", "Green", "Yellow",
                                                                   "Orange", "Red"};

// One colour code: its inclusive range of rounded indexes, its name, the
// colour it is drawn in and its control guide.
struct DangerClassAttributes {
    DangerClass danger;
    std::int32_t lowestIncluded;
    std::int32_t highestIncluded; // INT32_MAX for the last class
    std::string_view colourCode;
    Rgb colour;
    std::span<const std::string_view> guide;
};

// Every class, lowest danger first; each range starts where the one before
// ends.
std::span<const DangerClassAttributes> DangerClasses();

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
