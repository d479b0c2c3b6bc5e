/*
 * Pins down how a whole-number fire danger index becomes a class, and how that class leads to its
 * label, font colour and guide sentence. ClassifyDanger takes the index; the other three functions
 * take only the class, so their tests need no index. The tests share no state and can run in any
 * order.
 */
#include "engine/DangerClass.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <tuple>

namespace veldra {
namespace {

// Each class is given by its lowest and highest index, both inclusive, so a limit moved by one
// fails here: 20 is still Blue, 21 already Green. Red has no upper limit short of the largest
// 32-bit value.
TEST(DangerClass, BordersBelongToTheirClass) {
    const std::pair<std::int32_t, DangerClass> cases[] = {
        {0, DangerClass::Blue},    {20, DangerClass::Blue},
        {21, DangerClass::Green},  {45, DangerClass::Green},
        {46, DangerClass::Yellow}, {60, DangerClass::Yellow},
        {61, DangerClass::Orange}, {75, DangerClass::Orange},
        {76, DangerClass::Red},    {std::numeric_limits<std::int32_t>::max(), DangerClass::Red},
    };
    for (const auto& [index, danger] : cases) {
        EXPECT_EQ(ClassifyDanger(index), danger) << index;
    }
}

// The result is an optional: an index below 0 yields an empty one instead of falling into Blue, so
// callers must check before using the class.
TEST(DangerClass, NegativeIndexHasNoClass) {
    EXPECT_EQ(ClassifyDanger(-1), std::nullopt);
    EXPECT_EQ(ClassifyDanger(std::numeric_limits<std::int32_t>::min()), std::nullopt);
}

TEST(DangerClass, ColoursAndTexts) {
    // Rgb lists red, green, blue. Orange and Red expect the same colour, so only the label tells
    // these two apart.
    const std::tuple<DangerClass, std::string_view, Rgb> cases[] = {
        {DangerClass::Blue, "Blue", {0, 0, 255}},
        {DangerClass::Green, "Green", {0, 128, 0}},
        {DangerClass::Yellow, "Yellow", {255, 255, 0}},
        {DangerClass::Orange, "Orange", {255, 0, 0}},
        {DangerClass::Red, "Red", {255, 0, 0}},
    };
    for (const auto& [danger, text, colour] : cases) {
        EXPECT_EQ(ColourCodeText(danger), text);
        EXPECT_EQ(FontColour(danger), colour) << text;
    }
}

TEST(DangerClass, OrangeAndRedSplitTheirGuideSentenceOverTwoLines) {
    for (DangerClass danger : {DangerClass::Blue, DangerClass::Green, DangerClass::Yellow}) {
        EXPECT_EQ(GuideLines(danger).size(), 1u) << ColourCodeText(danger);
    }
    for (DangerClass danger : {DangerClass::Orange, DangerClass::Red}) {
        const auto lines = GuideLines(danger);
        // Stops the test on a wrong count, because lines[1] below would otherwise be read past the
        // end.
        ASSERT_EQ(lines.size(), 2u) << ColourCodeText(danger);
        // The second line carries the space between the words, so the two lines joined directly
        // read "should be attacked".
        EXPECT_EQ(lines[1].front(), ' ');
        EXPECT_NE(lines[0].back(), '.') << "the first line breaks off mid-sentence";
    }
    // Adjacent literals form one string, so the space ending each piece belongs to the expected
    // text.
    EXPECT_EQ(GuideLines(DangerClass::Blue)[0],
              "Controlled burning operations can normally be executed with a reasonable degree "
              "of safety.");
    EXPECT_EQ(GuideLines(DangerClass::Green)[0],
              "Although controlled operations can be done without creating a fire hazard, care "
              "must be taken when burning on exposed, dry slopes. Keep a constant watch for "
              "unexepected wind speed and direction changes.");
    EXPECT_EQ(GuideLines(DangerClass::Yellow)[0],
              "Controlled burning is not recommended when the F.D.I. exceeds 45. Aircraft should "
              "be called in at the early stages of a fire.");
    EXPECT_EQ(GuideLines(DangerClass::Orange)[0],
              "No controlled burning of any nature should take place. Careful note should be "
              "taken of any sign of smoke anywhere - especially on the up-wind side of any "
              "plantation. Any fire that occurs, should be");
    EXPECT_EQ(GuideLines(DangerClass::Orange)[1],
              " attacked with the maximum force at hand, including all available aircraft at the "
              "time.");
    EXPECT_EQ(GuideLines(DangerClass::Red)[0],
              "All personnel and equipment should be removed from field. Fire teams, labour and "
              "equipment are to be placed on full stand-by. At the first sign of smoke, every "
              "possible measure should be taken in");
    EXPECT_EQ(GuideLines(DangerClass::Red)[1],
              " order to bring the fire under control in the shortest possible time. All "
              "available aircraft are to be called for without delay.");
}

} // namespace
} // namespace veldra
