/*
 * Feeds a progress line made-up clock times and records each text it emits, so timing, rates and
 * erasing are checked exactly without waiting.
 */
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace veldra {
namespace {

using namespace std::chrono_literals;

class ProgressLineTest : public ::testing::Test {
protected:
    ProgressLine::Clock::time_point At(std::chrono::milliseconds elapsed) const {
        return start + elapsed;
    }

    ProgressLine::Clock::time_point start = ProgressLine::Clock::now();
    std::vector<std::string> shown;
    // Declared last because members initialise in order and this one reads `start`; its callback
    // appends to `shown`.
    ProgressLine progress{[this](std::string_view text) { shown.emplace_back(text); }, start};
};

TEST_F(ProgressLineTest, SilentDuringTheFirstSecond) {
    progress.Update(100000, At(0ms));
    progress.Update(900000, At(999ms));
    // With nothing shown, clearing must write nothing either.
    progress.Clear();
    EXPECT_TRUE(shown.empty());
}

TEST_F(ProgressLineTest, ShowsRowsAndRateInPlaceThenClears) {
    progress.Update(3000000, At(1000ms));
    progress.Update(3100000, At(1100ms)); // too soon after the last
    progress.Update(12500000, At(2500ms));
    progress.Update(12600000, At(2600ms));
    progress.Update(20000000, At(33000ms)); // a shorter line
    progress.Clear();
    // Rates cover the whole run: 12500000 rows / 2.5 s = 5000000. The last line's 41 characters
    // get one space to cover the previous 42, so clearing blanks only 41.
    const std::vector<std::string> expected{
        "\rveldra-rate: 3000000 rows, 3000000 rows/s",
        "\rveldra-rate: 12500000 rows, 5000000 rows/s",
        "\rveldra-rate: 20000000 rows, 606060 rows/s ",
        "\r" + std::string(41, ' ') + "\r",
    };
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace veldra
