/*
 * Checks the conversion of typed text to an extended-precision number: which spellings are
 * accepted, how values are rounded, and that a refused text raises a ConversionError quoting it.
 * The earlier tests use fixed texts and a decimal separator passed in with each call. The last one
 * builds random texts in step with a second spelling that uses a point, converts the first with
 * TextToFloat and the second with ParseDecimal, and compares the two results through Decompose.
 */
#include "platform/TextToFloat.h"
#include "engine/BurningIndexConstants.h"
#include "engine/RainCorrectionTable.h"
#include "platform/ConversionError.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace veldra {
namespace {

// Values such as 2.5 are exact in binary and can stand as plain literals. 0.1 and 6.7 are not, so
// they are compared with the engine's extended constants; a double literal would carry the
// rounding of a double.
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
    // Extended{2.6} widens a double literal and keeps its rounding error, so a conversion that
    // went through double would produce exactly this value and fail here.
    EXPECT_NE(TextToFloat("2.6", "."), Extended{2.6});
    // 1e400 is far beyond a double but inside the extended range.
    EXPECT_GT(TextToFloat("1e400", "."), Extended{DBL_MAX});
}

TEST(TextToFloat, RefusesEverythingElseNamingTheText) {
    // Spaces around a number are accepted, but tabs and the no-break space (bytes C2 A0) are not.
    // 1e400000 is well formed and refused for its size, with the same message. The last literal is
    // split in two so that the hex escape ends before the digit 1.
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
            // This records a failure without leaving the test, so the remaining texts are still
            // tried.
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

// The comparison treats -0 and 0 as equal, so this test leaves the sign of the result open; the
// random test below does compare signs.
TEST(TextToFloat, TooSmallBecomesZero) {
    EXPECT_EQ(TextToFloat("1e-6000", "."), Extended{0});
    EXPECT_EQ(TextToFloat("-1e-6000", "."), Extended{0});
}

TEST(TextToFloat, GrammarCheckMatchesConversion) {
    EXPECT_TRUE(IsFloatText(" 1.5e3 ", "."));
    EXPECT_FALSE(IsFloatText("1.5e", "."));
    EXPECT_FALSE(IsFloatText("", "."));
}

// Random numbers in the forms the grammar allows, each converted by
// TextToFloat and, spelt the "C" way, by the engine's general conversion:
// the shortcuts must give the very same value, sign of zero included.
TEST(TextToFloat, ShortcutsAgreeWithTheGeneralConversion) {
    const std::string_view separators[] = {".", ",", "\xd9\xab", ""};
    std::mt19937_64 random(4711);
    // Captures the generator by reference: each call draws one number, so adding or removing a
    // call changes all the texts that follow for the fixed seed.
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    int checked = 0;
    for (int i = 0; i < 300000; ++i) {
        const std::string_view separator = separators[random() % 4];
        // With an empty separator the text is written with a point, while TextToFloat still
        // receives the empty separator.
        const std::string_view shownSeparator = separator.empty() ? "." : separator;
        std::string text;
        // Grows in step with text, but with a point for the separator, a lower-case e and no
        // spaces, which is the form handed to ParseDecimal.
        std::string spelling;
        if (chance(10)) {
            text.append(random() % 3, ' ');
        }
        if (chance(30)) {
            const char sign = chance(70) ? '-' : '+';
            text += sign;
            spelling += sign;
        }
        const int digits = 1 + static_cast<int>(random() % 24);
        // The separator goes before the digit with this index: 0 gives forms like ".5", a value
        // equal to digits gives "5." and is handled after the loop, and -1 means no separator.
        const int point = chance(60) ? static_cast<int>(random() % (digits + 1)) : -1;
        // Leading zeros may cover the whole number. With 3 digits and 5 zeros the text is all
        // zeros, and a minus sign then makes a negative zero.
        const int zeros = chance(20) ? static_cast<int>(random() % 25) : 0;
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                text += shownSeparator;
                spelling += '.';
            }
            const char digit = d < zeros ? '0' : static_cast<char>('0' + random() % 10);
            text += digit;
            spelling += digit;
        }
        if (point == digits) {
            text += shownSeparator;
            spelling += '.';
        }
        if (chance(20)) {
            text += chance(50) ? 'e' : 'E';
            spelling += 'e';
            if (chance(60)) {
                const char sign = chance(50) ? '-' : '+';
                text += sign;
                spelling += sign;
            }
            // At least one digit always follows the e, so the text stays within the grammar. The
            // rare range up to 5999 reaches past both ends of what an extended can hold.
            const std::string exponent = std::to_string(random() % (chance(90) ? 40 : 6000));
            text += exponent;
            spelling += exponent;
        }
        if (chance(10)) {
            text.append(random() % 3, ' ');
        }
        const std::optional<Extended> general = ParseDecimal(spelling);
        // Where the general conversion gives no value, TextToFloat must refuse the text as well;
        // such rounds do not count as checked.
        if (!general) {
            EXPECT_THROW(TextToFloat(text, separator), ConversionError) << text;
            continue;
        }
        ++checked;
        const Extended converted = TextToFloat(text, separator);
        // Decomposed values are compared because == would accept 0 for -0.
        ASSERT_EQ(Decompose(converted), Decompose(*general))
            << "'" << text << "' as '" << spelling << "': " << HexText(converted) << " vs "
            << HexText(*general);
    }
    // Guards against a run in which most rounds end in the refusal branch and compare no values.
    EXPECT_GT(checked, 250000);
}

} // namespace
} // namespace veldra
