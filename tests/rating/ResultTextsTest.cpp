#include "rating/ResultTexts.h"

#include "engine/DangerClass.h"
#include "engine/DiscomfortIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace veldra {
namespace {

// Kept and passing values, each met twice: the number as written and the
// class of that very value, never of one kept before it.
TEST(ResultTexts, GiveEachValueItsOwnNumberAndClass) {
    std::vector<std::int32_t> values{std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t value = -300; value <= 1000; ++value) {
        values.push_back(value);
    }
    ResultTexts texts;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::int32_t value : values) {
            const ResultTexts::Texts rating = texts.Rating(value);
            const std::optional<DangerClass> danger = ClassifyDanger(value);
            EXPECT_EQ(rating.number, std::to_string(value));
            EXPECT_EQ(rating.className, danger ? ColourCodeText(*danger) : "") << value;
            const ResultTexts::Texts discomfort = texts.Discomfort(value);
            EXPECT_EQ(discomfort.number, std::to_string(value));
            EXPECT_EQ(discomfort.className, DiscomfortClassName(ClassifyDiscomfort(value)))
                << value;
        }
    }
}

} // namespace
} // namespace veldra
