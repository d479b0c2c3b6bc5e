/*
 * Checks that a table header is mapped to the readings by column name, in both directions: from
 * reading to column and back. A header that lacks a reading or repeats one is refused in the
 * constructor.
 */
#include "rating/ReadingColumns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldra {
namespace {

TEST(ReadingColumns, FindsTheReadingsByNameInAnyOrderAndCase) {
    // Date and station are no readings, so the two numberings differ: RAINFALL is reading 4 but
    // stands in column 1.
    const std::vector<std::string_view> header{"Date",     " RAINFALL ",  "station",        "Wind",
                                               "humidity", "Temperature", "Days_Since_Rain"};
    const ReadingColumns columns(header);
    EXPECT_EQ(columns.IndexOf(0), 5u); // temperature
    EXPECT_EQ(columns.IndexOf(1), 4u); // humidity
    EXPECT_EQ(columns.IndexOf(2), 3u); // wind
    EXPECT_EQ(columns.IndexOf(3), 6u); // days since rain
    EXPECT_EQ(columns.IndexOf(4), 1u); // rainfall
    // The columns that hold no reading count too.
    EXPECT_EQ(columns.ColumnCount(), 7u);
    EXPECT_EQ(columns.ReadingAt(0), std::nullopt);
    EXPECT_EQ(columns.ReadingAt(2), std::nullopt);
    EXPECT_EQ(columns.ReadingAt(1), 4u);
    EXPECT_EQ(columns.ReadingAt(5), 0u);
}

// Names match whole: "wind speed" is not wind, nor "days since rain" days_since_rain. Case is
// ignored for repeats as well, so "Humidity" clashes with "humidity".
TEST(ReadingColumns, AMissingOrRepeatedReadingColumnIsNamed) {
    const struct {
        std::vector<std::string_view> header;
        std::string message;
    } cases[] = {
        {{"temperature", "humidity", "wind", "days_since_rain"},
         "the header has no column 'rainfall'"},
        {{"temp", "humidity", "wind", "days_since_rain", "rainfall"},
         "the header has no column 'temperature'"},
        {{"temperature", "humidity", "wind speed", "days_since_rain", "rainfall"},
         "the header has no column 'wind'"},
        {{"temperature", "humidity", "wind", "days since rain", "rainfall"},
         "the header has no column 'days_since_rain'"},
        {{"temperature", "humidity", "wind", "days_since_rain", "rainfall", "Humidity"},
         "the header names column 'humidity' twice"},
    };
    for (const auto& c : cases) {
        try {
            ReadingColumns columns(c.header);
            // Reached only if the constructor did not throw; the failure is not fatal, so the
            // remaining headers are still tried.
            ADD_FAILURE() << "accepted a header for: " << c.message;
        } catch (const ColumnError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace veldra
