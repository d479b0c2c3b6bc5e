#include "TextToFloat.h"
#include "BurningIndexConstants.h"
#include "ConversionError.h"
#include "RainCorrectionTable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace veldra {
namespace {

TEST(TextToFloat, AcceptsTheNumberForms) {
    const std::pair<std::string, Extended> cases[] = {
        {"0", 0},
        {"70", 70},
        {"  12  ", 12},
        {"+5", 5},
        {"-5", -5},
        {"2.5", 2.5},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"25e-1", 2.5},
        {"-1.5e1 ", -15},
        {"007", 7},
        {"0.1", FromConstant(kTenths[1])},
        {"6.7", FromConstant(kTemperatureFactor)},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(TextToFloat(text, "."), value) << "'" << text << "'";
    }
}

TEST(TextToFloat, RoundsToTheNearestExtendedNotDouble) {
    EXPECT_EQ(TextToFloat("2.6", "."), FromConstant(kHumidityFactor));
    EXPECT_NE(TextToFloat("2.6", "."), Extended{2.6});
    // 1e400 is far beyond a double but inside the extended range.
    EXPECT_GT(TextToFloat("1e400", "."), Extended{DBL_MAX});
}

TEST(TextToFloat, RefusesEverythingElseNamingTheText) {
    const std::string refused[] = {"",
                                   " ",
                                   "-",
                                   "+",
                                   ".",
                                   "1.2.3",
                                   "1,5",
                                   "\t1",
                                   "1\t",
                                   "1 2",
                                   "--1",
                                   "+-1",
                                   "1e",
                                   "1e+",
                                   "e5",
                                   "inf",
                                   "nan",
                                   "0x10",
                                   "1,000",
                                   "abc",
                                   "12a",
                                   "1e5.",
                                   "1.e",
                                   "- 1",
                                   "1e400000",
                                   "\xc2\xa0"
                                   "1"};
    for (const std::string& text : refused) {
        try {
            TextToFloat(text, ".");
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + text + "' is not a valid floating point value");
        }
    }
}

TEST(TextToFloat, EmptyTextMessageBeginsWithTwoApostrophes) {
    try {
        TextToFloat("", ".");
        FAIL();
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid floating point value");
    }
}

TEST(TextToFloat, DecimalSeparatorComesFromTheCaller) {
    EXPECT_EQ(TextToFloat("2,5", ","), Extended{2.5});
    EXPECT_THROW(TextToFloat("2.5", ","), ConversionError);
    EXPECT_EQ(TextToFloat("2.5", "."), Extended{2.5});
    EXPECT_THROW(TextToFloat("2,5", "."), ConversionError);
    // A separator of more than one byte (U+066B, Arabic decimal separator).
    EXPECT_EQ(TextToFloat("2\xd9\xab"
                          "5",
                          "\xd9\xab"),
              Extended{2.5});
}

TEST(TextToFloat, TooSmallBecomesZero) {
    EXPECT_EQ(TextToFloat("1e-6000", "."), Extended{0});
    EXPECT_EQ(TextToFloat("-1e-6000", "."), Extended{0});
}

TEST(TextToFloat, GrammarCheckMatchesConversion) {
    EXPECT_TRUE(IsFloatText(" 1.5e3 ", "."));
    EXPECT_FALSE(IsFloatText("1.5e", "."));
    EXPECT_FALSE(IsFloatText("", "."));
}

} // namespace
} // namespace veldra
