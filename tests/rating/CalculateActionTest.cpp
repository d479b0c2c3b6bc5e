/*
 * Runs the whole calculation on plain in-memory fields and a recording warning box, then inspects
 * what it left in them. A test enters five texts, calls Calculate and reads the captions, colours,
 * guide lines and inputs back from the same fields object. Results stay there between runs, which
 * lets tests check that a later run replaces, clears or preserves them. A run can end in three
 * ways: all displays filled, one warning shown, or an exception that reaches the caller.
 */
#include "rating/CalculateAction.h"
#include "engine/DangerClass.h"
#include "engine/FloatingPointError.h"
#include "platform/ConversionError.h"
#include "rating/PlainCalculatorFields.h"
#include "tests/rating/RecordingWarningBox.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace veldra {
namespace {

constexpr Rgb kPureRed{255, 0, 0};
constexpr Rgb kDarkGreen{0, 128, 0};

// Fields and warnings outlive each run, while Calculate builds a new action every time, so a
// changed separator takes effect at the next call. Warnings accumulate until a test clears them.
class CalculateActionTest : public ::testing::Test {
protected:
    void Enter(std::array<std::string, 5> texts) { fields.inputs = std::move(texts); }
    void Calculate() { CalculateAction(fields, warnings, separator).Run(); }

    PlainCalculatorFields fields;
    RecordingWarningBox warnings;
    std::string separator = ".";
};

struct CompletedCase {
    // In the order temperature, humidity, wind, days since rain, rainfall, as in the other case
    // structs here.
    std::array<std::string, 5> inputs;
    std::string rating;
    std::string colourCode;
    Rgb colour;
    std::size_t guideLines;
    std::string discomfort;
};

TEST_F(CalculateActionTest, CompletedCalculationsFillEveryDisplay) {
    const CompletedCase cases[] = {
        {{"0", "0", "0", "10", "1"}, "32", "Green", kDarkGreen, 1, "-4 - Comfortable"},
        {{"30", "20", "20", "10", "1"}, "70", "Orange", kPureRed, 2, "32 - Very Uncomfortable"},
        {{"35", "10", "30", "10", "1"}, "84", "Red", kPureRed, 2, "36 - Very Uncomfortable"},
        {{"10", "80", "5", "10", "1"}, "16", "Blue", {0, 0, 255}, 1, "11 - Comfortable"},
        {{"25", "40", "10", "10", "1"},
         "52",
         "Yellow",
         {255, 255, 0},
         1,
         "29 - Moderate Uncomfortable"},
        {{"3", "90", "0", "10", "1"}, "0", "Blue", {0, 0, 255}, 1, "0 - Comfortable"},
        {{"70", "0", "200", "10", "1"}, "143", "Red", kPureRed, 2, "73 - Extremely Dangerous"},
        {{"30", "20", "20", "1", "5"}, "42", "Green", kDarkGreen, 1, "32 - Very Uncomfortable"},
        {{"30", "20", "20", "2", "5"}, "56", "Yellow", {255, 255, 0}, 1, "32 - Very Uncomfortable"},
        {{"30", "20", "20", "3", "5"}, "63", "Orange", kPureRed, 2, "32 - Very Uncomfortable"},
        // Halves decided by the extended steps.
        {{"10", "56", "0", "10", "1"}, "20", "Blue", {0, 0, 255}, 1, "10 - Comfortable"},
        {{"6", "33", "0", "10", "1"}, "25", "Green", kDarkGreen, 1, "3 - Comfortable"},
    };
    for (const CompletedCase& c : cases) {
        // Starts each row from fresh fields, so a caption left by the row before cannot satisfy
        // this one.
        fields = {};
        Enter(c.inputs);
        Calculate();
        const std::string name = c.inputs[0] + "/" + c.inputs[1] + "/" + c.inputs[2] + "/" +
                                 c.inputs[3] + "/" + c.inputs[4];
        EXPECT_TRUE(warnings.shown.empty()) << name;
        EXPECT_EQ(fields.ratingCaption, c.rating) << name;
        EXPECT_EQ(fields.colourCodeCaption, c.colourCode) << name;
        EXPECT_EQ(fields.ratingColour, c.colour) << name;
        EXPECT_EQ(fields.colourCodeColour, c.colour) << name;
        EXPECT_EQ(fields.controlGuideLines.size(), c.guideLines) << name;
        EXPECT_EQ(fields.discomfortCaption, c.discomfort) << name;
        // Holds because days and rainfall are above zero in these rows; otherwise the run would
        // write defaults into the inputs.
        EXPECT_EQ(fields.inputs, c.inputs) << name << ": inputs untouched";
    }
}

TEST_F(CalculateActionTest, GuideLinesAreTheClassLinesInOrder) {
    Enter({"35", "10", "30", "10", "1"});
    Calculate();
    const auto red = GuideLines(DangerClass::Red);
    // Must stop the test when it fails, since the next lines index both elements.
    ASSERT_EQ(fields.controlGuideLines.size(), 2u);
    EXPECT_EQ(fields.controlGuideLines[0], red[0]);
    EXPECT_EQ(fields.controlGuideLines[1], red[1]);

    // A second calculation replaces the guide instead of adding to it.
    Enter({"0", "0", "0", "10", "1"});
    Calculate();
    ASSERT_EQ(fields.controlGuideLines.size(), 1u);
    EXPECT_EQ(fields.controlGuideLines[0], GuideLines(DangerClass::Green)[0]);
}

struct WarningCase {
    std::array<std::string, 5> inputs;
    std::string_view warning;
};

// The limits are 70, 100 and 200, and a reading must exceed its limit to warn: 70.001 does.
TEST_F(CalculateActionTest, ReadingsAboveTheirLimitWarnAndChangeNothing) {
    const WarningCase cases[] = {
        {{"71", "0", "0", "10", "1"}, kTemperatureWarning},
        {{"70.001", "0", "0", "10", "1"}, kTemperatureWarning},
        {{"0", "101", "0", "10", "1"}, kHumidityWarning},
        {{"0", "0", "201", "10", "1"}, kWindWarning},
        // Later fields are never read: an empty or zero field stays as it is.
        {{"71", "", "", "", ""}, kTemperatureWarning},
        {{"0", "101", "x", "0", "0"}, kHumidityWarning},
        {{"0", "0", "201", "0", "0"}, kWindWarning},
    };
    for (const WarningCase& c : cases) {
        // Start from a finished calculation, so that the displays hold results.
        fields = {};
        // The inputs of fresh fields are enough for a complete calculation, so no Enter is needed
        // here.
        Calculate();
        // Leaves the list empty so that the size check below counts the run under test alone.
        warnings.shown.clear();
        Enter(c.inputs);
        // Copied after Enter, so the comparison covers the typed inputs as well as the displays.
        PlainCalculatorFields before = fields;
        Calculate();
        ASSERT_EQ(warnings.shown.size(), 1u) << c.inputs[0];
        EXPECT_EQ(warnings.shown[0], c.warning);
        EXPECT_EQ(fields, before) << "nothing changes after a warning";
    }
}

TEST_F(CalculateActionTest, NegativeReadingsHaveNoLowerLimit) {
    // The sum is (-53.6 + 260) / 6.6 = 31.27, which rounds to 31; the wind of -3 adds nothing.
    Enter({"-5", "-10", "-3", "10", "1"});
    Calculate();
    EXPECT_TRUE(warnings.shown.empty());
    EXPECT_EQ(fields.ratingCaption, "31"); // (-8 x 6.7 + 100 x 2.6) / 6.6, calm
}

// The two defaults are not symmetric. Rainfall of zero or less becomes 1 and also sets the days to
// 10, even when 3 was typed; days of zero or less become 10 and leave the rainfall alone. Ten days
// bring no reduction, hence 70 in those rows. The last row keeps both values: 69.98 x 0.8 = 55.98,
// shown as 56.
TEST_F(CalculateActionTest, DaysAndRainfallOfZeroOrLessTakeTheirDefaults) {
    const struct {
        std::array<std::string, 5> inputs;
        std::string days;
        std::string rainfall;
        std::string rating;
    } cases[] = {
        {{"30", "20", "20", "0", "5"}, "10", "5", "70"},
        {{"30", "20", "20", "-2", "5"}, "10", "5", "70"},
        {{"30", "20", "20", "3", "0"}, "10", "1", "70"},
        {{"30", "20", "20", "3", "-1"}, "10", "1", "70"},
        {{"30", "20", "20", "0", "0"}, "10", "1", "70"},
        {{"30", "20", "20", "2", "5"}, "2", "5", "56"},
    };
    for (const auto& c : cases) {
        fields = {};
        Enter(c.inputs);
        Calculate();
        // The defaults are written back to the input fields as text, so the user sees the values
        // that were used.
        EXPECT_EQ(fields.Input(InputField::DaysSinceRain), c.days)
            << c.inputs[3] << "/" << c.inputs[4];
        EXPECT_EQ(fields.Input(InputField::Rainfall), c.rainfall)
            << c.inputs[3] << "/" << c.inputs[4];
        EXPECT_EQ(fields.ratingCaption, c.rating) << c.inputs[3] << "/" << c.inputs[4];
    }
}

TEST_F(CalculateActionTest, NegativeRatingClearsTheStaleColourCode) {
    Enter({"35", "10", "30", "10", "1"});
    Calculate();
    ASSERT_EQ(fields.colourCodeCaption, "Red");

    // Humidity 100 is still within its limit, and the index is (-20.1 - 26) / 6.6 = -6.98, shown
    // as -7. A negative rating has no colour class, so caption, colours and guide are emptied,
    // while the discomfort caption is still filled in.
    Enter({"0", "100", "0", "10", "1"});
    Calculate();
    EXPECT_EQ(fields.ratingCaption, "-7");
    EXPECT_EQ(fields.ratingColour, kBlack);
    EXPECT_EQ(fields.colourCodeCaption, "");
    EXPECT_EQ(fields.colourCodeColour, kBlack);
    EXPECT_TRUE(fields.controlGuideLines.empty());
    EXPECT_EQ(fields.discomfortCaption, "-4 - Comfortable");
}

struct ErrorCase {
    std::array<std::string, 5> inputs;
    std::string message;
    // Differs from inputs where the default for the days was written before a later step failed.
    std::array<std::string, 5> inputsAfter;
};

// The large humidity is negative because there is no lower limit: -1e400 passes the check and
// fails when it is narrowed to a double.
TEST_F(CalculateActionTest, ConversionAndOverflowErrorsStopWhereTheyOccur) {
    const ErrorCase cases[] = {
        {{"", "0", "0", "10", "1"},
         "'' is not a valid floating point value",
         {"", "0", "0", "10", "1"}},
        {{"0", "1.5.", "0", "10", "1"},
         "'1.5.' is not a valid floating point value",
         {"0", "1.5.", "0", "10", "1"}},
        {{"0", "0", "abc", "10", "1"},
         "'abc' is not a valid floating point value",
         {"0", "0", "abc", "10", "1"}},
        // The days are substituted before the rainfall fails, and stays substituted.
        {{"0", "0", "0", "0", ""},
         "'' is not a valid floating point value",
         {"0", "0", "0", "10", ""}},
        // Beyond a double: passes the checks, overflows when stored.
        {{"0", "0", "0", "0", "1e400"}, "Floating point overflow", {"0", "0", "0", "10", "1e400"}},
        {{"0", "-1e400", "0", "10", "1"},
         "Floating point overflow",
         {"0", "-1e400", "0", "10", "1"}},
    };
    for (const ErrorCase& c : cases) {
        fields = {};
        // Fills the displays first, so that a run which cleared them before failing would be
        // noticed.
        Calculate();
        Enter(c.inputs);
        PlainCalculatorFields expected = fields;
        // Everything but the inputs must equal the state before the failing run.
        expected.inputs = c.inputsAfter;
        try {
            Calculate();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::exception& error) {
            // Catching std::exception covers both the conversion error and the overflow; the
            // message tells them apart.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_EQ(fields, expected) << c.message << ": no display changes";
        EXPECT_TRUE(warnings.shown.empty());
    }
}

TEST_F(CalculateActionTest, DecimalSeparatorFollowsTheUsersSetting) {
    separator = ",";
    Enter({"30", "20", "20", "10", "2,5"});
    Calculate();
    EXPECT_EQ(fields.ratingCaption, "70"); // 10 days after 2.5 mm: no reduction
    Enter({"30", "20", "20", "10", "2.5"});
    EXPECT_THROW(Calculate(), ConversionError);

    separator = ".";
    Enter({"30", "20", "20", "10", "2,5"});
    EXPECT_THROW(Calculate(), ConversionError);
    // One day after 2.5 mm keeps 0.7 of the index, against 0.6 after 5 mm, so the parsed fraction
    // shows in the rating.
    Enter({"30", "20", "20", "1", "2.5"});
    Calculate();
    EXPECT_EQ(fields.ratingCaption, "49"); // 69.98 x 0.7
}

TEST_F(CalculateActionTest, DiscomfortUsesTheExtendedReadings) {
    // 26/35 sits just below a half only when the readings are kept extended.
    Enter({"26", "35", "0", "10", "1"});
    Calculate();
    EXPECT_EQ(fields.discomfortCaption, "29 - Moderate Uncomfortable");
    Enter({"13", "90", "0", "10", "1"});
    Calculate();
    EXPECT_EQ(fields.discomfortCaption, "16 - Comfortable");
}

} // namespace
} // namespace veldra
