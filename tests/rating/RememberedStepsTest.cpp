#include "rating/RememberedSteps.h"

#include "rating/CalculationOutcome.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace veldra {
namespace {

std::string Describe(const InputTexts& texts) {
    std::string described;
    for (const std::string_view text : texts) {
        described += "'" + std::string(text) + "' ";
    }
    return described;
}

// Each text followed by a word of other digits, which the rater may read
// and must not take for part of the text; the storage ends there, so that
// reading further is caught where the tests run with the address sanitizer.
class TextsWithAWordAfter {
public:
    explicit TextsWithAWordAfter(const InputTexts& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            bytes_[i].assign(texts[i].begin(), texts[i].end());
            bytes_[i].resize(texts[i].size() + 8, '9');
            texts_[i] = std::string_view(bytes_[i].data(), texts[i].size());
        }
    }
    const InputTexts& Texts() const { return texts_; }

private:
    std::array<std::vector<char>, kInputFieldCount> bytes_;
    InputTexts texts_;
};

// The remembered steps must come to CalculateOutcome's result bit for bit
// on every row it completes, and leave it every other row, whether or not
// they may read past the texts.
void ExpectAsCalculated(RememberedSteps& steps, const InputTexts& texts,
                        std::string_view separator) {
    CompletedSteps quick;
    const bool rated = steps.Rate(texts, quick);
    const TextsWithAWordAfter padded(texts);
    CompletedSteps quickPadded;
    EXPECT_EQ(steps.Rate(padded.Texts(), quickPadded, ReadableAfter::AWord), rated)
        << Describe(texts);
    EXPECT_EQ(std::memcmp(&quick.unroundedIndex, &quickPadded.unroundedIndex, sizeof(double)), 0)
        << Describe(texts);
    const CalculationOutcome outcome = CalculateOutcome(texts, separator);
    ASSERT_EQ(rated, outcome.Completed()) << Describe(texts);
    if (!rated) {
        return;
    }
    EXPECT_EQ(std::memcmp(&quick.unroundedIndex, &*outcome.unroundedIndex, sizeof(double)), 0)
        << Describe(texts);
    EXPECT_EQ(quick.rating, *outcome.rating) << Describe(texts);
    EXPECT_EQ(quick.discomfortIndex, *outcome.discomfortIndex) << Describe(texts);
    EXPECT_EQ(quick.daysReplaced, outcome.daysReplaced) << Describe(texts);
    EXPECT_EQ(quick.rainfallReplaced, outcome.rainfallReplaced) << Describe(texts);
}

// Every combination of readings at and beyond the limits, that do not
// convert, that overflow when stored, that take the defaults, that are too
// long to remember, twice over: met first and remembered.
TEST(RememberedSteps, RateEveryRowAsCalculateOutcomeDoesOrLeaveItToIt) {
    const std::vector<std::string> temperatures{"30",
                                                "-5",
                                                "70",
                                                "70.001",
                                                "71",
                                                "1e400",
                                                "-1e400",
                                                "nan",
                                                "",
                                                "x",
                                                "16.8",
                                                " 25 ",
                                                "-0",
                                                "12345678901234567",
                                                "2.99999999999999999999"};
    const std::vector<std::string> humidities{"20", "100",    "100.5", "0",
                                              "58", "-1e300", "1e400", "inf"};
    const std::vector<std::string> winds{"20", "200", "201", "-3", "45", "1e400", "x", "0.5"};
    const std::vector<std::string> days{"10", "0", "-2", "1.5", "25", "x", "1e400", "3"};
    const std::vector<std::string> rainfalls{"1", "0", "-1", "38.5", "5", "x", "1e400", "4.2"};
    RememberedSteps steps(".");
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& t : temperatures) {
            for (const std::string& h : humidities) {
                for (const std::string& w : winds) {
                    for (const std::string& d : days) {
                        for (const std::string& r : rainfalls) {
                            ExpectAsCalculated(steps, {t, h, w, d, r}, ".");
                        }
                    }
                }
            }
        }
    }
}

// More pairs than the memos have places, so that they share them and the
// memos pass by for a while after a stretch of misses; the decimal
// separator is the rater's own.
TEST(RememberedSteps, KeepEachPairApartWhateverSharesAPlace) {
    std::vector<std::string> temperatures;
    for (int tenths = -400; tenths <= 700; ++tenths) {
        temperatures.push_back(std::to_string(tenths / 10) + "," +
                               std::to_string(std::abs(tenths % 10)));
    }
    const std::vector<std::string> others{"5", "33",      "61,5",     "1,25",
                                          "0", "1234567", "12345678", "123456789"};
    RememberedSteps steps(",");
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& t : temperatures) {
            for (const std::string& other : others) {
                ExpectAsCalculated(steps, {t, other, other, other, other}, ",");
                ExpectAsCalculated(steps, {t, "40", "12", other, t}, ",");
            }
        }
    }
}

} // namespace
} // namespace veldra
