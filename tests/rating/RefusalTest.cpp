#include "rating/Refusal.h"

#include "rating/RowRater.h"

#include <gtest/gtest.h>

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
// had; readings whose index leaves the 32-bit range read like those beyond
// 64 bits.
TEST(Refusal, RowsAreRefusedByKind) {
    struct Case {
        ReadingTexts texts;
        Refusal refusal;
        std::string_view message;
    };
    const Case cases[] = {
        {{"30", "20", "20", "5", "3"}, Refusal::None, ""},
        {{"30", "abc", "20", "5", "3"},
         Refusal::NotANumber,
         "'abc' is not a valid floating point value"},
        {{"30", "", "20", "5", "3"}, Refusal::NotANumber, "'' is not a valid floating point value"},
        {{"30", "101", "20", "5", "3"},
         Refusal::AboveLimit,
         "Please enter a valid humidity value."},
        {{"71", "20", "20", "5", "3"},
         Refusal::AboveLimit,
         "Please enter a valid temperature value."},
        {{"-1e20", "20", "20", "5", "3"}, Refusal::OutOfRange, "Invalid floating point operation"},
        {{"-2.2e9", "20", "20", "5", "3"}, Refusal::OutOfRange, "Invalid floating point operation"},
        {{"30", "-1e10", "20", "5", "3"}, Refusal::OutOfRange, "Invalid floating point operation"},
        {{"0", "0", "0", "0", "1e400"}, Refusal::OutOfRange, "Floating point overflow"},
    };
    RowRater rater;
    RowRating rating;
    for (const Case& c : cases) {
        const std::string what = std::string(c.texts[0]) + "/" + std::string(c.texts[1]);
        rater.Rate(c.texts, rating);
        EXPECT_EQ(rating.refusal, c.refusal) << what;
        EXPECT_EQ(rating.error, c.message) << what;
        EXPECT_EQ(WhyRefused(CalculateOutcome(c.texts, ".")).refusal, c.refusal) << what;
        if (c.refusal != Refusal::None) {
            EXPECT_EQ(rating.rating, "") << what << ": a refused row has no rating";
        }
    }

    const std::vector<std::string_view> header{"temperature", "humidity", "wind", "days_since_rain",
                                               "rainfall"};
    const ReadingColumns columns(header);
    const std::vector<std::string_view> shortRow{"30", "20", "20", "5"};
    rater.RateRow(shortRow, columns, rating);
    EXPECT_EQ(rating.refusal, Refusal::WrongWidth);
    EXPECT_EQ(rating.error, "4 fields where the header has 5");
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
