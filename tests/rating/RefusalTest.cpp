#include "rating/Refusal.h"

#include "platform/TextToFloat.h"
#include "rating/RowRater.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace veldra {
namespace {

// The codes are written into files (netCDF variables, raster layers): a
// code that changed meaning would misread every file already written.
TEST(Refusal, CodesAreStable) {
    const std::pair<Refusal, int> codes[] = {
        {Refusal::None, 0},       {Refusal::NotANumber, 1}, {Refusal::AboveLimit, 2},
        {Refusal::OutOfRange, 3}, {Refusal::Missing, 4},    {Refusal::WrongWidth, 5},
    };
    const auto kinds = RefusalKinds();
    ASSERT_EQ(kinds.size(), std::size(codes));
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(kinds[i].refusal, codes[i].first);
        EXPECT_EQ(RefusalCode(kinds[i].refusal), codes[i].second);
        EXPECT_TRUE(names.insert(kinds[i].name).second) << kinds[i].name;
        EXPECT_FALSE(kinds[i].meaning.empty());
    }
}

// Each way a row is refused is told apart, with the message it has always
// had and the reading to blame, if one is: the first in the window's order
// that is not a number or above its limit. Readings whose index leaves the
// 32-bit range read like those beyond 64 bits, and name no reading.
TEST(Refusal, RowsAreRefusedByKind) {
    constexpr std::optional<std::size_t> kNone;
    struct Case {
        ReadingTexts texts;
        Refusal refusal;
        std::string_view message;
        std::optional<std::size_t> reading;
    };
    const Case cases[] = {
        {{"30", "20", "20", "5", "3"}, Refusal::None, "", kNone},
        {{"30", "abc", "20", "5", "3"},
         Refusal::NotANumber,
         "'abc' is not a valid floating point value",
         1},
        {{"30", "", "20", "5", "3"},
         Refusal::NotANumber,
         "'' is not a valid floating point value",
         1},
        {{"30", "20", "20", "5 days", "x"},
         Refusal::NotANumber,
         "'5 days' is not a valid floating point value",
         3},
        {{"30", "20", "20", "5", "2,5"},
         Refusal::NotANumber,
         "'2,5' is not a valid floating point value",
         4},
        {{"30", "101", "20", "5", "3"},
         Refusal::AboveLimit,
         "Please enter a valid humidity value.",
         1},
        {{"71", "20", "20", "5", "3"},
         Refusal::AboveLimit,
         "Please enter a valid temperature value.",
         0},
        {{"30", "20", "200.5", "5", "x"},
         Refusal::AboveLimit,
         "Please enter a valid wind value.",
         2},
        {{"75", "abc", "20", "5", "3"},
         Refusal::AboveLimit,
         "Please enter a valid temperature value.",
         0},
        {{"-1e20", "20", "20", "5", "3"},
         Refusal::OutOfRange,
         "Invalid floating point operation",
         kNone},
        {{"-2.2e9", "20", "20", "5", "3"},
         Refusal::OutOfRange,
         "Invalid floating point operation",
         kNone},
        {{"30", "-1e10", "20", "5", "3"},
         Refusal::OutOfRange,
         "Invalid floating point operation",
         kNone},
        {{"0", "0", "0", "0", "1e400"}, Refusal::OutOfRange, "Floating point overflow", kNone},
    };
    RowRater rater;
    RowRating rating;
    for (const Case& c : cases) {
        const std::string what = std::string(c.texts[0]) + "/" + std::string(c.texts[1]);
        rater.Rate(c.texts, rating);
        EXPECT_EQ(rating.refusal, c.refusal) << what;
        EXPECT_EQ(rating.error, c.message) << what;
        EXPECT_EQ(rating.refusedReading, c.reading) << what;
        const RefusalReason reason = WhyRefused(CalculateOutcome(c.texts, "."));
        EXPECT_EQ(reason.refusal, c.refusal) << what;
        EXPECT_EQ(reason.reading, c.reading) << what;
        if (c.refusal != Refusal::None) {
            EXPECT_EQ(rating.rating, "") << what << ": a refused row has no rating";
        }
    }

    // With the days' conversion given, the rainfall's, made here, still names it.
    const Extended days = TextToFloat("5");
    const RefusalReason given = WhyRefused(CalculateOutcome(
        {"30", "20", "20", "5", "x"}, ".", {nullptr, nullptr, nullptr, &days, nullptr}));
    EXPECT_EQ(given.refusal, Refusal::NotANumber);
    EXPECT_EQ(given.reading, std::optional<std::size_t>(4));

    const std::vector<std::string_view> header{"temperature", "humidity", "wind", "days_since_rain",
                                               "rainfall"};
    const ReadingColumns columns(header);
    const std::vector<std::string_view> shortRow{"30", "20", "20", "5"};
    rater.RateRow(shortRow, columns, rating);
    EXPECT_EQ(rating.refusal, Refusal::WrongWidth);
    EXPECT_EQ(rating.error, "4 fields where the header has 5");
    EXPECT_EQ(rating.refusedReading, kNone) << "a row's width is no reading's fault";
    // A rated row names none, though the row before it did.
    rater.Rate({"30", "abc", "20", "5", "3"}, rating);
    rater.Rate({"30", "20", "20", "5", "3"}, rating);
    EXPECT_EQ(rating.refusedReading, kNone);
}

TEST(Refusal, MissingReadingMessageNamesTheReading) {
    std::set<std::string> messages;
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        const std::string message = MissingReadingMessage(reading);
        EXPECT_NE(message.find(kReadingColumnNames[reading]), std::string::npos) << message;
        messages.insert(message);
    }
    EXPECT_EQ(messages.size(), kReadingCount);
    EXPECT_EQ(MissingReadingMessage(1), "the humidity reading is missing");
}

} // namespace
} // namespace veldra
