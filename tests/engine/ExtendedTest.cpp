#include "Extended.h"
#include "FloatingPointError.h"
#include "HexDouble.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

namespace veldra {
namespace {

TEST(Extended, X87RunsWithFullSignificandAndRoundToNearest) {
    const std::uint16_t word = X87ControlWord();
    EXPECT_EQ(word & kX87PrecisionMask, kX87Precision64) << std::hex << word;
    EXPECT_EQ(word & kX87RoundingMask, kX87RoundToNearest) << std::hex << word;
}

TEST(Extended, ArithmeticKeepsSixtyFourBitsBetweenStores) {
    // 1 + 2^-63 is representable only with a 64-bit significand.
    volatile Extended one = 1;
    const Extended tiny = 0x1p-63L;
    EXPECT_NE(one + tiny, one);
}

TEST(Extended, StoreRoundsHalfwayToEven) {
    // Exactly between two doubles: 1 + 2^-53 goes down to 1, 1 + 3*2^-53 up.
    EXPECT_EQ(StoreAsDouble(1.0L + 0x1p-53L), 1.0);
    EXPECT_EQ(StoreAsDouble(1.0L + 0x3p-53L), 1.0 + 0x1p-51);
}

TEST(Extended, StoreBeyondDoubleRangeRaisesOverflow) {
    const Extended big = static_cast<Extended>(DBL_MAX) * 2;
    try {
        StoreAsDouble(-big);
        FAIL() << "no overflow raised";
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(error.fault(), FloatingPointFault::Overflow);
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
    EXPECT_EQ(StoreAsDouble(static_cast<Extended>(DBL_MAX)), DBL_MAX);
}

TEST(Extended, DecimalConstantsAreNearestExtendedNotNearestDouble) {
    // 6.7 = 0xD666666666666666|666.. x 2^-61: the 64-bit significand is cut
    // below half, so it ends in ...6666; the double ends in ...666(6)->...666.
    const Extended c = 6.7L;
    unsigned char bytes[16]{};
    std::memcpy(bytes, &c, 10);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    EXPECT_EQ(significand, 0xD666666666666666ULL);
    EXPECT_NE(c, static_cast<Extended>(6.7)) << Hex(c);
    EXPECT_NE(2.6L, static_cast<Extended>(2.6));
    EXPECT_NE(0.7L, static_cast<Extended>(0.7));
}

} // namespace
} // namespace veldra
