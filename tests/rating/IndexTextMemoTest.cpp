#include "rating/IndexTextMemo.h"

#include "platform/DoubleToText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace veldra {
namespace {

// Indexes that differ in their last bit, in sign alone, that have the
// longest texts, and many more than the memo has places, each met twice:
// every text must be DoubleToText's for that very double.
TEST(IndexTextMemo, GivesEachIndexItsOwnText) {
    std::vector<double> indexes{0.0,
                                -0.0,
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                -2.2250738585072014e-308,
                                std::numeric_limits<double>::denorm_min(),
                                1e300,
                                69.98484848484848};
    for (int i = 0; i < 300000; ++i) {
        const double index = i / 7.0 - 100;
        indexes.push_back(index);
        indexes.push_back(std::nextafter(index, 1e9));
    }
    IndexTextMemo memo;
    DoubleTextBuffer buffer{};
    for (int pass = 0; pass < 2; ++pass) {
        for (const double index : indexes) {
            ASSERT_EQ(memo.Text(index), DoubleToText(index, buffer)) << index;
        }
        // A run of one index, which the memo holds, between the others.
        for (int repeat = 0; repeat < 10000; ++repeat) {
            ASSERT_EQ(memo.Text(61.615151515151524), "61.615151515151524");
        }
    }
}

} // namespace
} // namespace veldra
