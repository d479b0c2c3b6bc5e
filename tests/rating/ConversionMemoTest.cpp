#include "rating/ConversionMemo.h"

#include "platform/ConversionError.h"
#include "platform/TextToFloat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace veldra {
namespace {

// Texts that differ only where a careless key would lose them: past the
// first word or the second, in length alone (a trailing NUL, which does
// not convert), in the sign of zero, and many more than the memo has
// places, so that they share them.
std::vector<std::string> ManyTexts() {
    std::vector<std::string> texts = {"1",
                                      std::string("1\0", 2),
                                      "-0",
                                      "0",
                                      "12345678",
                                      "123456789",
                                      "1234567812345678",
                                      "12345678123456789",
                                      "12345678123456781234567",
                                      "12345678123456781234568",
                                      " 7.5 ",
                                      "7.5"};
    for (int tenths = -2000; tenths <= 12000; ++tenths) {
        texts.push_back(std::to_string(tenths / 10) + "." + std::to_string(std::abs(tenths % 10)));
    }
    return texts;
}

std::optional<Extended> Converted(const std::string& text) {
    try {
        return TextToFloat(text, ".");
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

TEST(ConversionMemo, GivesEachTextItsOwnConversionWhateverShareAPlace) {
    const std::vector<std::string> texts = ManyTexts();
    ASSERT_GT(texts.size(), 3 * ConversionMemo::kPlaces);
    ConversionMemo memo(".");
    // Twice over, interleaved with a text met every time, so that both
    // first meetings and texts found again are checked.
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& text : texts) {
            for (const std::string& asked : {text, std::string("21.3")}) {
                const Extended* found = memo.Find(asked);
                const std::optional<Extended> expected = Converted(asked);
                ASSERT_EQ(found != nullptr, expected.has_value()) << asked;
                if (expected) {
                    EXPECT_EQ(Decompose(*found), Decompose(*expected)) << asked;
                }
            }
        }
    }
}

TEST(ConversionMemo, LeavesToTheirStepTextsThatDoNotConvertOrAreLong) {
    ConversionMemo memo(",");
    for (const std::string text : {"", "abc", "1.5", "1e99999", "1,5,", "NaN"}) {
        EXPECT_EQ(memo.Find(text), nullptr) << text;
        EXPECT_EQ(memo.Find(text), nullptr) << text << ", asked again";
    }
    const std::string longest(ConversionMemo::kLongestText, '1');
    ASSERT_NE(memo.Find(longest), nullptr);
    EXPECT_EQ(memo.Find(longest + "1"), nullptr);
    // The decimal separator is the memo's own.
    const Extended* found = memo.Find("1,5");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Decompose(*found), Decompose(TextToFloat("1.5", ".")));
}

TEST(ConversionMemo, IsPassedByWhileTextsDoNotRepeatAndTriedAgainLater) {
    ConversionMemo memo(".");
    // Readings of full precision, never the same twice.
    long long counter = 0;
    const auto fresh = [&counter] { return "0." + std::to_string(1000003 * ++counter); };
    int passedBy = 0;
    for (int i = 0; i < 20000; ++i) {
        passedBy += memo.Find(fresh()) == nullptr ? 1 : 0;
    }
    EXPECT_GT(passedBy, 10000);
    // Once texts repeat, the memo comes back into use.
    int found = 0;
    for (int i = 0; i < 200000; ++i) {
        found += memo.Find(std::to_string(i % 50)) != nullptr ? 1 : 0;
    }
    EXPECT_GT(found, 100000);
}

} // namespace
} // namespace veldra
