#include "engine/Extended.h"
#include "engine/BurningIndexConstants.h"
#include "engine/DiscomfortIndex.h"
#include "engine/FireDangerIndex.h"
#include "engine/FloatingPointError.h"
#include "engine/RainCorrectionTable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace veldra {
namespace {

Extended PowerOfTwo(int exponent) {
    return FromConstant({0x8000000000000000, exponent - 63});
}

TEST(Extended, ArithmeticKeepsSixtyFourBitsBetweenStores) {
    // 1 + 2^-63 needs all 64 significand bits; 1 + 2^-64 rounds back to 1.
    const Extended one = 1;
    EXPECT_EQ(Decompose(one + PowerOfTwo(-63)), (ExtendedParts{false, 0x8000000000000001, -63}));
    EXPECT_EQ(one + PowerOfTwo(-64), one);
    // Ties go to even: 1 + 3 x 2^-64 lies halfway and rounds up to ...02.
    EXPECT_EQ(Decompose(one + PowerOfTwo(-63) + PowerOfTwo(-64)),
              (ExtendedParts{false, 0x8000000000000002, -63}));
}

TEST(Extended, StoreRoundsHalfwayToEven) {
    // Exactly between two doubles: 1 + 2^-53 goes down to 1, 1 + 3 x 2^-53 up.
    EXPECT_EQ(StoreAsDouble(Extended{1} + PowerOfTwo(-53)), 1.0);
    EXPECT_EQ(StoreAsDouble(Extended{1} + PowerOfTwo(-52) + PowerOfTwo(-53)), 1.0 + 0x1p-51);
    // The smallest subnormal double, and half of it (a tie, to even: 0).
    EXPECT_EQ(StoreAsDouble(PowerOfTwo(-1074)), 0x1p-1074);
    EXPECT_EQ(StoreAsDouble(PowerOfTwo(-1075)), 0.0);
}

TEST(Extended, StoreBeyondDoubleRangeRaisesOverflow) {
    const Extended big = Extended{DBL_MAX} * 2;
    try {
        StoreAsDouble(Extended{0} - big);
        FAIL() << "no overflow raised";
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(error.fault(), FloatingPointFault::Overflow);
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
    EXPECT_EQ(StoreAsDouble(Extended{DBL_MAX}), DBL_MAX);
}

TEST(Extended, ExtendedRangeReachesFarBeyondDouble) {
    // 2^16383 is finite; twice it overflows to infinity, as on the x87.
    const Extended largest = PowerOfTwo(16383);
    EXPECT_EQ(Decompose(largest).exponent, 16383 - 63);
    EXPECT_EQ(Decompose(largest * 2).exponent, INT_MAX);
    // Subnormals go down to 2^-16445 and below that to zero.
    EXPECT_EQ(Decompose(PowerOfTwo(-16445)), (ExtendedParts{false, 0x8000000000000000, -16508}));
    EXPECT_EQ(PowerOfTwo(-16445) / 2, Extended{0});
}

struct DecimalConstant {
    const char* decimal;
    ExtendedConstant constant;
};

TEST(Extended, DecimalConstantsAreNearestExtendedNotNearestDouble) {
    const DecimalConstant constants[] = {
        {"6.7", kTemperatureFactor}, {"2.6", kHumidityFactor}, {"3.3", kBurningDivisor},
        {"2.7", kRain2_7},           {"5.3", kRain5_3},        {"7.7", kRain7_7},
        {"10.3", kRain10_3},         {"12.9", kRain12_9},      {"15.4", kRain15_4},
        {"20.6", kRain20_6},         {"25.6", kRain25_6},      {"51.2", kRain51_2},
        {"63.9", kRain63_9},         {"76.6", kRain76_6},      {"0.1", kTenths[1]},
        {"0.2", kTenths[2]},         {"0.3", kTenths[3]},      {"0.4", kTenths[4]},
        {"0.6", kTenths[6]},         {"0.7", kTenths[7]},      {"0.8", kTenths[8]},
        {"0.9", kTenths[9]},
    };
    for (const DecimalConstant& c : constants) {
        const Extended value = FromConstant(c.constant);
        const std::optional<Extended> parsed = ParseDecimal(c.decimal);
        ASSERT_TRUE(parsed.has_value()) << c.decimal;
        EXPECT_EQ(value, *parsed) << c.decimal << ": " << HexText(value) << " vs "
                                  << HexText(*parsed);
        EXPECT_NE(value, Extended{std::strtod(c.decimal, nullptr)}) << c.decimal;
    }
}

TEST(Extended, ExactConstantsAreExact) {
    EXPECT_EQ(FromConstant(kRain38_5), Extended{38.5});
    EXPECT_EQ(FromConstant(kTenths[0]), Extended{0});
    EXPECT_EQ(FromConstant(kTenths[5]), Extended{0.5});
    EXPECT_EQ(FromConstant(kTenths[10]), Extended{1});
}

TEST(Extended, ParseDecimalIsCorrectlyRoundedAtTheEdges) {
    // Halfway between 1 and its successor: ties to even (down), just above
    // it: up. 2^-64 = 5.42101086242752217003726400434970855712890625e-20.
    EXPECT_EQ(*ParseDecimal("1.0000000000000000000542101086242752217003726400434970855712890625"),
              Extended{1});
    EXPECT_EQ(Decompose(*ParseDecimal(
                  "1.0000000000000000000542101086242752217003726400434970855712890626")),
              (ExtendedParts{false, 0x8000000000000001, -63}));
    EXPECT_FALSE(ParseDecimal("1e5000").has_value());
    EXPECT_FALSE(ParseDecimal("-1e5000").has_value());
    EXPECT_EQ(*ParseDecimal("1e-5000"), Extended{0});
    // Exponents beyond 64 bits, with zeros after the point.
    EXPECT_EQ(*ParseDecimal("0.05e-50000000000000000000"), Extended{0});
    EXPECT_EQ(*ParseDecimal("-0.005e-9300000000000000000"), Extended{0});
    EXPECT_FALSE(ParseDecimal("0.05e+50000000000000000000").has_value());
    // 1e-4940 lies near 2^-16411, a subnormal with 34 significant bits.
    const ExtendedParts tiny = Decompose(*ParseDecimal("1e-4940"));
    EXPECT_EQ(tiny.exponent, -16474);
    EXPECT_EQ(tiny.significand & 0x3FFFFFFF, 0u) << std::hex << tiny.significand;
}

struct DecimalParts {
    bool negative;
    std::uint64_t digits;
    long exponent;
};

TEST(Extended, ShortDecimalShortcutAgreesWithTheGeneralConversion) {
    // Short decimals take an exactly rounded shortcut; it must give the
    // very value of the general correctly rounded conversion, sign of zero
    // included.
    std::mt19937_64 random(7177);
    std::vector<DecimalParts> decimals{{false, 0, 0},          {true, 0, 0},
                                       {true, 0, -3},          {false, 70, 0},
                                       {false, 1, 2},          {false, 200, 0},
                                       {false, 1, -1},         {false, 27, -1},
                                       {false, 385, -1},       {false, 1, 3},
                                       {false, 125, -4},       {false, 1, -27},
                                       {false, UINT64_MAX, 0}, {false, 1, 19},
                                       {false, 1250, -2},      {false, 9999999999999999999u, -13}};
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t digits = 0;
        const int count = 1 + static_cast<int>(random() % 19);
        for (int d = 0; d < count; ++d) {
            digits = digits * 10 + random() % 10;
        }
        decimals.push_back({random() % 3 == 0, digits, static_cast<long>(random() % 61) - 33});
    }
    int shortcuts = 0;
    for (const DecimalParts& d : decimals) {
        const std::string text = std::string(d.negative ? "-" : "") + std::to_string(d.digits) +
                                 "e" + std::to_string(d.exponent);
        const std::optional<Extended> shortcut =
            ExactlyRoundedDecimal(d.negative, d.digits, d.exponent);
        if (!shortcut) {
            continue; // beyond the shortcut: the general conversion alone
        }
        ++shortcuts;
        const std::optional<Extended> general = ParseDecimal(text);
        ASSERT_TRUE(general) << text;
        EXPECT_EQ(Decompose(*shortcut), Decompose(*general))
            << text << ": " << HexText(*shortcut) << " vs " << HexText(*general);
    }
    EXPECT_GT(shortcuts, 10000); // most of them within the shortcut
}

TEST(Extended, ParseDecimalReadsTextsOfAnyLength) {
    // 1 + 2^-64 exactly is half-way between 1 and its successor. Digits far
    // beyond the last one that can matter still decide a tie: a 1 after
    // 20,000 zeros lifts it above the half, zeros alone leave it a tie.
    const std::string half = "1.0000000000000000000542101086242752217003726400434970855712890625";
    const std::string zeros(20000, '0');
    EXPECT_EQ(*ParseDecimal(half + zeros), Extended{1});
    EXPECT_EQ(Decompose(*ParseDecimal(half + zeros + "1")),
              (ExtendedParts{false, 0x8000000000000001, -63}));
    // Just below the half, with 20,000 nines.
    const std::string below = "1.0000000000000000000542101086242752217003726400434970855712890624";
    EXPECT_EQ(*ParseDecimal(below + std::string(20000, '9')), Extended{1});
    // Leading zeros and a long run of digits before the point shift the
    // exponent only.
    EXPECT_EQ(*ParseDecimal("0." + zeros + "25e20002"), Extended{25});
    EXPECT_EQ(*ParseDecimal("-" + std::string(5000, '0') + "2" + zeros + "e-20000"), Extended{-2});
    EXPECT_FALSE(ParseDecimal("1" + zeros + "e-15067").has_value()); // 1e4933
    EXPECT_EQ(*ParseDecimal("1" + zeros + "e-24952"), Extended{0});  // 1e-4952
}

TEST(Extended, InfinitiesZerosAndInvalidOperationsFollowTheX87Unit) {
    const Extended infinity = PowerOfTwo(16383) * 2;
    const Extended zero = 0;
    const Extended negativeZero = -zero;
    const Extended three = 3;
    // Signed zeros: only -0 + -0 is -0; x - x is +0.
    EXPECT_TRUE(Decompose(zero + negativeZero).negative == false);
    EXPECT_TRUE(Decompose(negativeZero + negativeZero).negative);
    EXPECT_FALSE(Decompose(three - three).negative);
    EXPECT_TRUE(Decompose(negativeZero * three).negative);
    EXPECT_EQ(negativeZero, zero);
    EXPECT_FALSE(negativeZero < zero);
    // Division by zero gives an infinity; invalid operations give NaN,
    // which equals nothing, itself included.
    EXPECT_EQ(three / zero, infinity);
    EXPECT_EQ(three / negativeZero, -infinity);
    for (const Extended& nan : {infinity - infinity, zero / zero, infinity * zero,
                                infinity / infinity, (infinity - infinity) + three}) {
        EXPECT_EQ(HexText(nan), "nan");
        EXPECT_FALSE(nan == nan);
        EXPECT_FALSE(nan < three || nan <= three || three < nan || three <= nan);
    }
    EXPECT_EQ(three / infinity, zero);
    EXPECT_EQ(infinity + three, infinity);
    EXPECT_TRUE(-infinity < PowerOfTwo(-16445));
}

#if defined(VELDRA_EXTENDED_PORTABLE)
TEST(Extended, PortableWideArithmeticIsExact) {
    // Products and quotients of the 64-bit halves, with the 128-bit integer
    // type or with the plain fallback (the portable_plain build).
    using portable::DivideWide;
    using portable::MultiplyWide;
    const portable::Wide square = MultiplyWide(UINT64_MAX, UINT64_MAX); // 2^128 - 2^65 + 1
    EXPECT_EQ(square.high, UINT64_MAX - 1);
    EXPECT_EQ(square.low, 1u);
    const portable::Wide mixed = MultiplyWide(0xFFFFFFFF00000001, 0x00000001FFFFFFFF);
    EXPECT_EQ(mixed.high, 0x1FFFFFFFDu); // carries across every 32-bit column
    EXPECT_EQ(mixed.low, 0x00000002FFFFFFFFu);

    std::mt19937_64 random(128);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t divisor = random() | 0x8000000000000000;
        const std::uint64_t high = random() % divisor;
        const std::uint64_t low = i % 3 == 0 ? 0 : random();
        std::uint64_t remainder = 0;
        const std::uint64_t quotient = DivideWide(high, low, divisor, remainder);
        // quotient x divisor + remainder gives the dividend back, with the
        // remainder below the divisor.
        const portable::Wide product = MultiplyWide(quotient, divisor);
        const std::uint64_t sumLow = product.low + remainder;
        const std::uint64_t sumHigh = product.high + (sumLow < remainder ? 1 : 0);
        ASSERT_TRUE(remainder < divisor && sumLow == low && sumHigh == high)
            << std::hex << high << " " << low << " / " << divisor;
    }
}
#endif

#if defined(VELDRA_EXTENDED_NATIVE)
TEST(Extended, NativeScopeRunsAtFullPrecisionAndRestoresTheCallersControlWord) {
    const std::uint16_t original = X87ControlWord();
    EXPECT_EQ(original & kX87PrecisionMask, kX87Precision64) << std::hex << original;
    EXPECT_EQ(original & kX87RoundingMask, kX87RoundToNearest) << std::hex << original;

    // A caller (another library, a driver) switched the x87 unit to double
    // precision and upward rounding: the ratings must not change.
    const auto callers = static_cast<std::uint16_t>(
        (original & ~(kX87PrecisionMask | kX87RoundingMask)) | kX87Precision53 | kX87RoundUp);
    SetX87ControlWord(callers);
    const double half = ComputeFireDangerIndex({10, 56, 0, 10, 1});
    const double belowHalf = ComputeFireDangerIndex({6, 33, 0, 10, 1});
    const std::int32_t discomfort = ComputeDiscomfortIndex(26, 35);
    const std::uint16_t after = X87ControlWord();
    SetX87ControlWord(original);

    EXPECT_EQ(half, 20.5);
    EXPECT_EQ(belowHalf, std::nextafter(25.5, 0.0));
    EXPECT_EQ(discomfort, 29);
    EXPECT_EQ(after, callers) << "the caller's control word is given back";
}
#endif

} // namespace
} // namespace veldra
