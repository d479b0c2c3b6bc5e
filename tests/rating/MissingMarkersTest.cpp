#include "rating/MissingMarkers.h"

#include "platform/TextToFloat.h"
#include "rating/ElementRater.h"
#include "rating/RowRater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veldra {
namespace {

TEST(MissingMarkers, MatchNumbersByValueAndOtherTextsAfterTrimming) {
    const struct {
        std::vector<std::string> markers;
        std::string_view separator;
        std::string_view text;
        bool matches;
    } cases[] = {
        // A number matches every spelling of its value, and no other value.
        {{"-999"}, ".", "-999", true},
        {{"-999"}, ".", "-999.0", true},
        {{"-999"}, ".", " -999 ", true},
        {{"-999"}, ".", "-9.99e2", true},
        {{"-999"}, ".", "-0999.000", true},
        {{"-9.99E2"}, ".", "-999", true},
        {{" -999 "}, ".", "-999", true},
        {{"-999"}, ".", "-999.5", false},
        {{"-999"}, ".", "999", false},
        {{"-999"}, ".", "-9990", false},
        {{"-999"}, ".", "-999x", false},
        {{"0"}, ".", "-0.0", true}, // the same value
        // With a decimal comma the markers convert as the readings do: a
        // point is then no separator, and "-999.0" is a text like "NA".
        {{"-999"}, ",", "-999,0", true},
        {{"-999,5"}, ",", "-9,995e2", true},
        {{"-999.0"}, ",", "-999,0", false},
        {{"-999.0"}, ",", " -999.0", true},
        // Other texts match the cell without its surrounding spaces, case and all.
        {{"NA"}, ".", "NA", true},
        {{"NA"}, ".", "  NA ", true},
        {{" NA "}, ".", "NA", true},
        {{"NA"}, ".", "na", false},
        {{"NA"}, ".", "N A", false},
        {{"NA"}, ".", "\tNA", false}, // only spaces are trimmed, as TextToFloat trims
        {{"n/a"}, ".", "n/a ", true},
        {{""}, ".", "   ", true},
        {{""}, ".", "0", false},
        // Several markers: any one matches.
        {{"NA", "-99", "-9999"}, ".", "-9.9e1", true},
        {{"NA", "-99", "-9999"}, ".", "NA", true},
        {{"NA", "-99", "-9999"}, ".", "-999", false},
        // A text beyond the extended range is no number: matched as text.
        {{"1e99999"}, ".", "1e99999", true},
        {{"1e99999"}, ".", "1e99998", false},
    };
    for (const auto& c : cases) {
        const MissingMarkers markers(c.markers, c.separator);
        EXPECT_EQ(markers.Matches(c.text), c.matches)
            << "'" << c.text << "' against '" << c.markers[0] << "' ... with '" << c.separator
            << "'";
    }
}

TEST(MissingMarkers, NoMarkersMatchNothing) {
    const MissingMarkers none;
    EXPECT_TRUE(none.Empty());
    for (const std::string_view text : {"", "-999", "NA", " "}) {
        EXPECT_FALSE(none.Matches(text)) << text;
    }
    EXPECT_FALSE(none.MatchesValue(TextToFloat("-999")));
}

// For readings already held as numbers (the packages' arrays).
TEST(MissingMarkers, ValuesMatchOnlyNumberMarkers) {
    const std::vector<std::string> given{"-999", "NA", "9999"};
    const MissingMarkers markers(given);
    EXPECT_TRUE(markers.MatchesValue(TextToFloat("-999.0")));
    EXPECT_TRUE(markers.MatchesValue(TextToFloat("9.999e3")));
    EXPECT_FALSE(markers.MatchesValue(TextToFloat("-998")));
    // A conversion the caller holds is used as it is, not made again.
    const Extended value = TextToFloat("-999");
    EXPECT_TRUE(markers.Matches("anything", &value));
    EXPECT_TRUE(markers.Matches("NA", &value));
    const Extended other = TextToFloat("12");
    EXPECT_FALSE(markers.Matches("-999", &other));
}

// The rows of the issue: rated as ever without markers, refused with the
// "missing reading" message naming the reading when -999 is a marker.
TEST(MissingMarkers, RowsWithAMarkerAreRefusedNamingTheReading) {
    const struct {
        ReadingTexts texts;
        std::string_view fdi;     // without markers
        std::string_view missing; // with -999 a marker
    } cases[] = {
        {{"25", "-999", "20", "5", "3"}, "466.33333333333337", "the humidity reading is missing"},
        {{"25", "40", "-999", "5", "3"}, "42.03030303030303", "the wind reading is missing"},
        {{"-999", "40", "20", "5", "3"},
         "-982.4848484848484",
         "the temperature reading is missing"},
    };
    RowRater plain;
    const std::vector<std::string> marker{"-999"};
    RowRater withMarker(".", marker);
    RowRating rating;
    for (const auto& c : cases) {
        plain.Rate(c.texts, rating);
        EXPECT_EQ(rating.fdi, c.fdi);
        EXPECT_TRUE(rating.Rated());

        withMarker.Rate(c.texts, rating);
        EXPECT_EQ(rating.refusal, Refusal::Missing) << c.missing;
        EXPECT_EQ(rating.error, c.missing);
        EXPECT_EQ(rating.fdi, "");
        EXPECT_EQ(rating.rating, "");
        for (std::size_t i = 0; i < kReadingCount; ++i) {
            EXPECT_EQ(rating.readings[i], c.texts[i]) << "a refused row keeps its readings";
        }
    }
}

TEST(MissingMarkers, TheFirstMissingReadingIsNamedBeforeAnyOtherRefusal) {
    const std::vector<std::string> markers{"-999", "NA"};
    RowRater rater(".", markers);
    RowRating rating;
    const struct {
        ReadingTexts texts;
        Refusal refusal;
        std::string_view error;
        std::optional<std::size_t> reading;
    } cases[] = {
        {{"30", "NA", "20", "5", "-999"}, Refusal::Missing, "the humidity reading is missing", 1},
        {{"30", "20", "20", " NA ", "-9.99e2"},
         Refusal::Missing,
         "the days_since_rain reading is missing",
         3},
        // Days and rainfall of 0 or less are replaced by defaults, unless missing.
        {{"30", "20", "20", "5", "-999.0"}, Refusal::Missing, "the rainfall reading is missing", 4},
        // A temperature beyond its limit, or a text that is no number,
        // before the missing reading: the row lacks a reading all the same.
        {{"80", "-999", "20", "5", "3"}, Refusal::Missing, "the humidity reading is missing", 1},
        {{"abc", "20", "20", "NA", "3"},
         Refusal::Missing,
         "the days_since_rain reading is missing",
         3},
        // No marker: the row is refused or rated as without markers.
        {{"80", "20", "20", "5", "3"},
         Refusal::AboveLimit,
         "Please enter a valid temperature value.",
         0},
        {{"30", "na", "20", "5", "3"},
         Refusal::NotANumber,
         "'na' is not a valid floating point value",
         1},
        {{"30", "20", "20", "5", "3"}, Refusal::None, "", std::nullopt},
    };
    for (const auto& c : cases) {
        rater.Rate(c.texts, rating);
        EXPECT_EQ(rating.refusal, c.refusal) << c.error;
        EXPECT_EQ(rating.error, c.error);
        EXPECT_EQ(rating.refusedReading, c.reading) << c.error;
    }
    // Rated rows with markers come out as without: the conversions made
    // while matching serve the rating.
    RowRater plain;
    RowRating expected;
    for (const ReadingTexts& texts :
         {ReadingTexts{"30", "20", "20", "0", "-1"}, ReadingTexts{"-12.5", "99.5", "7", "3", "2,5"},
          ReadingTexts{"32", "25", "44", "7", "70"}}) {
        plain.Rate(texts, expected);
        rater.Rate(texts, rating);
        EXPECT_EQ(rating.error, expected.error);
        EXPECT_EQ(rating.fdi, expected.fdi);
        EXPECT_EQ(rating.rating, expected.rating);
        EXPECT_EQ(rating.discomfort, expected.discomfort);
        for (std::size_t i = 0; i < kReadingCount; ++i) {
            EXPECT_EQ(rating.readings[i], expected.readings[i]);
        }
    }
}

// A row of the wrong width says so, whatever its readings.
TEST(MissingMarkers, AWrongWidthComesBeforeAMissingReading) {
    const std::vector<std::string_view> header{"temperature", "humidity", "wind", "days_since_rain",
                                               "rainfall"};
    const ReadingColumns columns(header);
    const std::vector<std::string> markers{"-999"};
    RowRater rater(".", markers);
    RowRating rating;
    const std::vector<std::string_view> shortRow{"-999", "20", "20", "5"};
    rater.RateRow(shortRow, columns, rating);
    EXPECT_EQ(rating.refusal, Refusal::WrongWidth);
}

TEST(MissingMarkers, ElementRaterRefusesMissingReadings) {
    // An array of each result column's element type, three elements long.
    std::vector<double> numbers[kResultColumnCount];
    std::vector<std::int32_t> wholeNumbers[kResultColumnCount];
    std::vector<std::int8_t> classes[kResultColumnCount];
    RatingArrays out;
    std::size_t fdiColumn = kResultColumnCount;
    for (std::size_t c = 0; c < kResultColumnCount; ++c) {
        switch (ResultColumns()[c].kind) {
        case ResultKind::Number:
            fdiColumn = std::min(fdiColumn, c);
            numbers[c].resize(3);
            out.columns[c] = numbers[c].data();
            break;
        case ResultKind::WholeNumber:
            wholeNumbers[c].resize(3);
            out.columns[c] = wholeNumbers[c].data();
            break;
        case ResultKind::Class:
            classes[c].resize(3);
            out.columns[c] = classes[c].data();
            break;
        case ResultKind::Text:
            break;
        }
    }
    ASSERT_LT(fdiColumn, kResultColumnCount);
    const double* fdi = static_cast<const double*>(out.columns[fdiColumn]);
    std::vector<std::uint8_t> refusal(3);
    out.refusal = refusal.data();
    std::vector<std::int8_t> refusedReading(3, 9);
    out.refusedReading = refusedReading.data();
    std::vector<RefusedElement> refusals;
    const std::vector<std::string> given{"-999", "NA"};
    ElementRater rater(out, refusals, MissingMarkers(given));
    const Extended value = TextToFloat("-999");
    rater.Rate({"25", "40", "-999", "5", "3"}, {nullptr, nullptr, &value, nullptr, nullptr}, 0);
    rater.Rate({"25", "NA", "20", "5", "3"}, {}, 1);
    rater.Rate({"25", "40", "20", "5", "3"}, {}, 2);
    EXPECT_EQ(refusal[0], RefusalCode(Refusal::Missing));
    EXPECT_EQ(refusal[1], RefusalCode(Refusal::Missing));
    EXPECT_EQ(refusal[2], RefusalCode(Refusal::None));
    EXPECT_EQ(refusedReading, (std::vector<std::int8_t>{2, 1, kNoReading}));
    EXPECT_TRUE(std::isnan(fdi[0]));
    EXPECT_FALSE(std::isnan(fdi[2]));
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].index, 0u);
    EXPECT_EQ(refusals[1].index, 1u);
}

} // namespace
} // namespace veldra
