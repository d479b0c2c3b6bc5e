#include "platform/DoubleToText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace veldra {
namespace {

std::string ByPrintf(double value) {
    DoubleTextBuffer buffer;
    return std::string(DoubleToTextByPrintf(value, buffer));
}

std::string Portable(double value) {
    DoubleTextBuffer buffer;
    return std::string(DoubleToTextPortable(value, buffer));
}

// The text of both ways DoubleToText may take, which must agree.
std::string Shortest(double value) {
    DoubleTextBuffer buffer;
    const std::string many(DoubleToText(value, buffer));
    EXPECT_EQ(DoubleToText(value, buffer, WholeNumberDigits::All, ExpectedDigits::FewPlaces), many)
        << value;
    return many;
}

// Fixed or exponent notation by length, the fewest digits, the signs and
// the values without digits.
TEST(DoubleToText, ShortestRoundTripTextInEitherNotation) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {-7.25, "-7.25"},
        {1.0 / 3.0, "0.3333333333333333"},
        {2.0 / 3.0, "0.6666666666666666"},
        {100.0, "100"},
        {123456789012.0, "123456789012"},
        {1e15, "1e+15"},
        {1e16, "1e+16"},
        {123e20, "1.23e+22"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {9007199254740993.0, "9007199254740992"},
        {65743984798562792.0, "65743984798562792"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ByPrintf(c.value), c.text) << c.text;
        EXPECT_EQ(Portable(c.value), c.text) << c.text;
        EXPECT_EQ(Shortest(c.value), c.text) << c.text;
    }
    EXPECT_EQ(ByPrintf(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(Portable(-std::numeric_limits<double>::quiet_NaN()), "-nan");
}

// Past 2^53 (2^24 for a float) a whole number's fewest digits make another
// decimal than its own: asked for, they are written, in exponent notation.
TEST(DoubleToText, WholeNumbersWithTheirFewestDigits) {
    const auto fewest = WholeNumberDigits::Fewest;
    const struct {
        double value;
        const char* all;
        const char* fewest;
    } cases[] = {
        {0x1p60, "1152921504606846976", "1.152921504606847e+18"},
        {-2.702159776422323e16, "-27021597764223232", "-2.702159776422323e+16"},
        {0x1p53, "9007199254740992", "9.007199254740992e+15"},
        {0x1p53 - 1, "9007199254740991", "9007199254740991"},
        {1e22, "1e+22", "1e+22"},
        {123456.789, "123456.789", "123456.789"},
        {-0.0, "-0", "-0"},
    };
    for (const auto& c : cases) {
        DoubleTextBuffer buffer;
        EXPECT_EQ(DoubleToText(c.value, buffer), c.all) << c.all;
        EXPECT_EQ(DoubleToText(c.value, buffer, fewest), c.fewest) << c.all;
        EXPECT_EQ(DoubleToTextPortable(c.value, buffer, fewest), c.fewest) << c.all;
        EXPECT_EQ(DoubleToTextByPrintf(c.value, buffer, fewest), c.fewest) << c.all;
    }
    const struct {
        float value;
        const char* all;
        const char* fewest;
    } floatCases[] = {
        {20.1f, "20.1", "20.1"},
        {0x1p30f, "1073741824", "1.0737418e+09"},
        {0x1p24f, "16777216", "1.6777216e+07"},
        {0x1p24f - 1, "16777215", "16777215"},
        {-1e-45f, "-1e-45", "-1e-45"},
        {3.4028235e38f, "3.4028235e+38", "3.4028235e+38"},
    };
    for (const auto& c : floatCases) {
        DoubleTextBuffer buffer;
        EXPECT_EQ(FloatToText(c.value, buffer), c.all) << c.all;
        EXPECT_EQ(FloatToTextByPrintf(c.value, buffer), c.all) << c.all;
        EXPECT_EQ(FloatToText(c.value, buffer, fewest), c.fewest) << c.all;
        EXPECT_EQ(FloatToTextByPrintf(c.value, buffer, fewest), c.fewest) << c.all;
    }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// The reference text, where the C++ library has std::to_chars for doubles.
std::string ToCharsText(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Where the C++ library has it, std::to_chars is the reference: random bit
// patterns over the whole range, values like the indices a table gives, and
// for DoubleToText's own way for a few places, decimals of a few digits.
TEST(DoubleToText, EveryWayAgreesWithToChars) {
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 300000; ++i) {
        std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value)) {
            continue;
        }
        ASSERT_EQ(ByPrintf(value), ToCharsText(value)) << bits;
        ASSERT_EQ(Portable(value), ToCharsText(value)) << bits;
        ASSERT_EQ(Shortest(value), ToCharsText(value)) << bits;
        const double index = static_cast<double>(random() % 200000000) / 1e6;
        ASSERT_EQ(ByPrintf(index), ToCharsText(index)) << index;
        ASSERT_EQ(Portable(index), ToCharsText(index)) << index;
        ASSERT_EQ(Shortest(index), ToCharsText(index)) << index;
        // A reading of up to 6 digits, to 0 ... 17 places or with up to 17
        // zeros, and its neighbours.
        const double digits = static_cast<double>(random() % 1000000);
        const double scale = std::pow(10.0, static_cast<double>(random() % 18));
        const double typed = random() % 2 == 0 ? digits / scale : -digits * scale;
        for (const double near :
             {typed, std::nextafter(typed, 0.0), std::nextafter(typed, -1e300)}) {
            ASSERT_EQ(Shortest(near), ToCharsText(near)) << near;
        }
        // Short and long decimals at every scale the double arithmetic
        // takes and beyond, their neighbours one step either side (the
        // most digits), and sums that pick up rounding on the way.
        const int places = static_cast<int>(random() % 48) - 24;
        const double decimal = static_cast<double>(random() % 100000000000000000) /
                               std::pow(10.0, static_cast<double>(random() % 18)) *
                               std::pow(10.0, static_cast<double>(places));
        for (const double near : {decimal, std::nextafter(decimal, 0.0),
                                  std::nextafter(decimal, 1e300), decimal * 3 + 0.1}) {
            ASSERT_EQ(Portable(near), ToCharsText(near)) << near;
            ASSERT_EQ(Shortest(near), ToCharsText(near)) << near;
        }
        const double whole = static_cast<double>(random() % 10000) *
                             std::pow(10.0, static_cast<double>(random() % 18));
        ASSERT_EQ(Portable(whole), ToCharsText(whole)) << whole;
        ASSERT_EQ(Portable(-whole), ToCharsText(-whole)) << whole;
        ASSERT_EQ(Shortest(-whole), ToCharsText(-whole)) << whole;
    }
}

// Computed indices take a way of their own from 2^-3 up to 2^53: every
// binary exponent there and just outside, with random significands, the
// powers of two (whose lower neighbour is nearer), the largest
// significands, and the doubles either side of every power of ten.
TEST(DoubleToText, ComputedValuesAgreeWithToCharsAtEveryExponent) {
    std::mt19937_64 random(20261218);
    std::vector<double> values;
    for (int exponent = -5; exponent <= 54; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, 1e300));
        for (int i = 0; i < 20000; ++i) {
            const std::uint64_t significand = random() >> 11 | std::uint64_t{1} << 52;
            values.push_back(std::ldexp(static_cast<double>(significand), exponent - 52));
        }
    }
    for (int exponent = -2; exponent <= 16; ++exponent) {
        const double ten = std::pow(10.0, exponent);
        values.push_back(ten);
        values.push_back(std::nextafter(ten, 0.0));
        values.push_back(std::nextafter(ten, 1e300));
    }
    for (const double value : values) {
        ASSERT_EQ(Shortest(value), ToCharsText(value)) << value;
        ASSERT_EQ(Shortest(-value), ToCharsText(-value)) << value;
    }
}

// The printf way for floats, on random bit patterns and on short decimals.
TEST(DoubleToText, FloatPrintfWayAgreesWithToChars) {
    std::mt19937 random(20260611);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = random();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        const float decimal = static_cast<float>(random() % 1000000) / 1000.0f;
        for (const float near : {value, decimal}) {
            if (std::isnan(near)) {
                continue;
            }
            char text[32];
            const auto end = std::to_chars(text, text + sizeof text, near).ptr;
            DoubleTextBuffer buffer;
            ASSERT_EQ(FloatToTextByPrintf(near, buffer), std::string(text, end)) << bits;
        }
    }
}
#endif

} // namespace
} // namespace veldra
