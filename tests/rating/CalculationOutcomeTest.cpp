/*
 * Checks CalculateOutcome, which works on the input texts alone and returns how far the
 * calculation got, with no fields or warning box involved. Warnings, replaced defaults and
 * intermediate results come back as members, and an error is returned as a stored exception
 * instead of being thrown. The second test passes in values converted beforehand and expects the
 * same outcome as from the texts.
 */
#include "rating/CalculationOutcome.h"
#include "engine/FloatingPointError.h"
#include "platform/ConversionError.h"
#include "platform/TextToFloat.h"

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>

namespace veldra {
namespace {

// How far the steps got, and what stopped them.
struct OutcomeCase {
    const char* what;
    InputTexts texts;
    // Empty when no warning is expected.
    std::string_view warning;
    bool daysReplaced;
    bool rainfallReplaced;
    // Whether the unrounded index was reached; it can be present even when a later step failed.
    bool hasIndex;
    // Compared only when set. An empty value leaves the rating unchecked, as in the last row,
    // where a rating is made before the discomfort index fails.
    std::optional<std::int32_t> rating;
    std::optional<std::int32_t> discomfort;
    const char* error; // message of the error that stopped the steps, or nullptr
};

// Needs a non-null pointer, since rethrowing a null one is undefined; the caller asserts that
// first. An exception of another type is not caught here and fails the test.
std::string ErrorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ConversionError& e) {
        return e.what();
    } catch (const FloatingPointError& e) {
        return e.what();
    }
}

// Texts are read in order and each limit is checked before the next text is needed: 71 degrees
// warns although the other four texts are empty. Replacements made before an error stay recorded,
// so a failing rainfall can come with daysReplaced set.
TEST(CalculationOutcome, StepsStopAtTheFirstWarningOrError) {
    const OutcomeCase cases[] = {
        {"start values", {"0", "0", "0", "10", "1"}, {}, false, false, true, 32, -4, nullptr},
        {"hot", {"71", "", "", "", ""}, kTemperatureWarning, false, false, false, {}, {}, nullptr},
        {"wind", {"0", "100", "201", "", ""}, kWindWarning, false, false, false, {}, {}, nullptr},
        {"no days, no rain", {"30", "20", "20", "-2", "0"}, {}, true, true, true, 70, 32, nullptr},
        {"rainfall unreadable after the days were replaced",
         {"0", "0", "0", "0", ""},
         {},
         true,
         false,
         false,
         {},
         {},
         "'' is not a valid floating point value"},
        {"humidity unreadable",
         {"0", "x", "0", "10", "1"},
         {},
         false,
         false,
         false,
         {},
         {},
         "'x' is not a valid floating point value"},
        {"rainfall beyond a double",
         {"0", "0", "0", "0", "1e400"},
         {},
         true,
         false,
         false,
         {},
         {},
         "Floating point overflow"},
        // Readings no field would take by typing: the rating is made, the
        // discomfort index is beyond the 64-bit range.
        {"discomfort out of range",
         {"-1e11", "-1e11", "0", "10", "1"},
         {},
         false,
         false,
         true,
         {},
         {},
         "Invalid floating point operation"},
    };
    for (const OutcomeCase& c : cases) {
        const CalculationOutcome outcome = CalculateOutcome(c.texts, ".");
        EXPECT_EQ(outcome.warning, c.warning) << c.what;
        EXPECT_EQ(outcome.daysReplaced, c.daysReplaced) << c.what;
        EXPECT_EQ(outcome.rainfallReplaced, c.rainfallReplaced) << c.what;
        EXPECT_EQ(outcome.unroundedIndex.has_value(), c.hasIndex) << c.what;
        if (c.rating) {
            EXPECT_EQ(outcome.rating, c.rating) << c.what;
        }
        if (c.error == nullptr) {
            EXPECT_FALSE(outcome.error) << c.what;
            EXPECT_EQ(outcome.discomfortIndex, c.discomfort) << c.what;
            // Without an error, an outcome is complete exactly when no warning was given.
            EXPECT_EQ(outcome.Completed(), c.warning.empty()) << c.what;
        } else {
            ASSERT_TRUE(outcome.error) << c.what;
            EXPECT_EQ(ErrorMessage(outcome.error), c.error) << c.what;
            EXPECT_FALSE(outcome.Completed()) << c.what;
        }
    }
}

// A caller that converted some texts itself gets the outcome of the texts
// alone, the readings as stored among it.
TEST(CalculationOutcome, KnownConversionsGiveTheOutcomeOfTheTexts) {
    // The rows cover no replacement, both replaced, days alone replaced, and a temperature
    // warning. Every text must be readable, even after the warning, because the loop below
    // converts all five up front.
    const InputTexts rows[] = {
        {"20.1", "33.3", "17.5", "3.2", "2.7"},
        {"30", "20", "20", "-2", "0"},
        {"0", "0", "0", "0", "4"},
        {"71", "0", "0", "1", "1"},
        {"1e-3", "99.9", "199.9", "0.5", "38.5"},
    };
    for (const InputTexts& texts : rows) {
        std::array<Extended, kInputFieldCount> values{};
        KnownConversions known{};
        for (std::size_t i = 0; i < kInputFieldCount; ++i) {
            values[i] = TextToFloat(texts[i], ".");
            // Holds pointers into values, which therefore has to outlive the call that uses them.
            known[i] = &values[i];
        }
        const CalculationOutcome alone = CalculateOutcome(texts, ".");
        const CalculationOutcome given = CalculateOutcome(texts, ".", known);
        EXPECT_EQ(given.warning, alone.warning) << texts[0];
        EXPECT_EQ(given.daysReplaced, alone.daysReplaced) << texts[0];
        EXPECT_EQ(given.rainfallReplaced, alone.rainfallReplaced) << texts[0];
        EXPECT_EQ(given.unroundedIndex, alone.unroundedIndex) << texts[0];
        EXPECT_EQ(given.rating, alone.rating) << texts[0];
        EXPECT_EQ(given.discomfortIndex, alone.discomfortIndex) << texts[0];
        // Readings are expected just when an index was computed, so the row that ends in a warning
        // has none.
        ASSERT_EQ(given.readings.has_value(), alone.unroundedIndex.has_value()) << texts[0];
    }

    // The readings as stored: the replaced days and rainfall by their
    // defaults, whatever value was known for the texts typed.
    const Extended minusTwo = -2;
    const Extended zero = 0;
    // A null entry marks a text the caller did not convert, so the first three are read from their
    // texts. The known -2 and 0 must not reach the stored readings, which hold the defaults 10 and
    // 1.
    const CalculationOutcome dry =
        CalculateOutcome({"30", "20", "20", "-2", "0"}, ".",
                         KnownConversions{nullptr, nullptr, nullptr, &minusTwo, &zero});
    ASSERT_TRUE(dry.readings);
    EXPECT_EQ(dry.readings->temperature, 30.0);
    EXPECT_EQ(dry.readings->daysSinceRain, 10.0);
    EXPECT_EQ(dry.readings->rainfall, 1.0);
}

} // namespace
} // namespace veldra
