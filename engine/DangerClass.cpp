#include "engine/DangerClass.h"

#include <array>
#include <cstddef>
#include <limits>

namespace veldra {

namespace {

// clang-format off
constexpr std::array<std::string_view, 1> kBlueGuide{
    "Controlled burning operations can normally be executed with a reasonable degree of safety.",
};
// "unexepected" is the program's own text, kept as users know it.
constexpr std::array<std::string_view, 1> kGreenGuide{
    "Although controlled operations can be done without creating a fire hazard, care must be "
    "taken when burning on exposed, dry slopes. Keep a constant watch for unexepected wind speed "
    "and direction changes.",
};
constexpr std::array<std::string_view, 1> kYellowGuide{
    "Controlled burning is not recommended when the F.D.I. exceeds 45. Aircraft should be called "
    "in at the early stages of a fire.",
};
// The second line continues the first line's sentence; the display keeps
// the line break between them.
constexpr std::array<std::string_view, 2> kOrangeGuide{
    "No controlled burning of any nature should take place. Careful note should be taken of any "
    "sign of smoke anywhere - especially on the up-wind side of any plantation. Any fire that "
    "occurs, should be",
    " attacked with the maximum force at hand, including all available aircraft at the time.",
};
constexpr std::array<std::string_view, 2> kRedGuide{
    "All personnel and equipment should be removed from field. Fire teams, labour and equipment "
    "are to be placed on full stand-by. At the first sign of smoke, every possible measure should "
    "be taken in",
    " order to bring the fire under control in the shortest possible time. All available aircraft "
    "are to be called for without delay.",
};
// clang-format on

constexpr std::int32_t kNoUpperLimit = std::numeric_limits<std::int32_t>::max();

constexpr std::array<DangerClassAttributes, 5> kDangerClasses{{
    {DangerClass::Blue, 0, 20, "Blue", {0, 0, 255}, kBlueGuide},
    {DangerClass::Green, 21, 45, "Green", {0, 128, 0}, kGreenGuide},
    {DangerClass::Yellow, 46, 60, "Yellow", {255, 255, 0}, kYellowGuide},
    {DangerClass::Orange, 61, 75, "Orange", {255, 0, 0}, kOrangeGuide},
    {DangerClass::Red, 76, kNoUpperLimit, "Red", {255, 0, 0}, kRedGuide},
}};

const DangerClassAttributes& AttributesOf(DangerClass danger) {
    return kDangerClasses[static_cast<std::size_t>(danger)];
}

// The classes follow one another without gaps from 0 up, so the class of
// an index is told by how many classes start at or below it. Counting
// compares with every class and takes no branch on the index, which keeps
// a table of varied ratings from stalling on mispredicted branches.
constexpr bool ClassesFollowOneAnother() {
    if (kDangerClasses.front().lowestIncluded != 0 ||
        kDangerClasses.back().highestIncluded != kNoUpperLimit) {
        return false;
    }
    for (std::size_t i = 1; i < kDangerClasses.size(); ++i) {
        if (kDangerClasses[i].lowestIncluded != kDangerClasses[i - 1].highestIncluded + 1 ||
            kDangerClasses[i].danger != static_cast<DangerClass>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(ClassesFollowOneAnother());

constexpr bool NamesFollowTheClasses() {
    for (std::size_t i = 0; i < kDangerClasses.size(); ++i) {
        if (kDangerClasses[i].colourCode != kDangerClassNames[i]) {
            return false;
        }
    }
    return kDangerClasses.size() == kDangerClassNames.size();
}
static_assert(NamesFollowTheClasses());

} // namespace

std::span<const DangerClassAttributes> DangerClasses() {
    return kDangerClasses;
}

std::optional<DangerClass> ClassifyDanger(std::int32_t roundedIndex) {
    std::size_t started = 0;
    for (const DangerClassAttributes& attributes : kDangerClasses) {
        started += attributes.lowestIncluded <= roundedIndex ? 1 : 0;
    }
    if (started == 0) {
        return std::nullopt; // below 0
    }
    return kDangerClasses[started - 1].danger;
}

std::string_view ColourCodeText(DangerClass danger) {
    return AttributesOf(danger).colourCode;
}

Rgb FontColour(DangerClass danger) {
    return AttributesOf(danger).colour;
}

std::span<const std::string_view> GuideLines(DangerClass danger) {
    return AttributesOf(danger).guide;
}

} // namespace veldra
