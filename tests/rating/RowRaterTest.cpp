/*
 * Checks RowRater in two ways: against what the window action produces for the same readings, and
 * against results written out as literals. Texts turns a row of strings into the rater's input,
 * and Shown turns the readings in a result back into a row, so both can be compared field by
 * field. In both tests one rater and one RowRating serve row after row, so anything left over from
 * an earlier row shows up as a mismatch in a later one.
 */
#include "rating/RowRater.h"

#include "tests/rating/ReadingCases.h"
#include "tests/rating/WindowOracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace veldra {
namespace {

ReadingTexts Texts(const ReadingRow& row) {
    return {row[0], row[1], row[2], row[3], row[4]};
}

ReadingRow Shown(const RowRating& rating) {
    const auto& r = rating.readings;
    return {std::string(r[0]), std::string(r[1]), std::string(r[2]), std::string(r[3]),
            std::string(r[4])};
}

std::string Name(const ReadingRow& row) {
    return row[0] + "/" + row[1] + "/" + row[2] + "/" + row[3] + "/" + row[4];
}

// The row's results against what the window shows for the same readings.
void ExpectWindowResults(const ReadingRow& row, const RowRating& rating) {
    // Runs the same readings through CalculateAction on plain fields; the problem is the first
    // warning text or the message of the error thrown.
    const WindowResult window = CalculateInWindow(row);
    const std::string name = Name(row);
    // Compared even when the window reports no problem, so a row that only one side refuses fails
    // here whichever branch follows.
    EXPECT_EQ(rating.error, window.problem) << name;
    if (!window.problem.empty()) {
        // Compared with the row as given, not with window.inputsAfter: the action may have put in
        // a default before it failed, as with 0 days and a rainfall of 1e400, where the days field
        // already reads 10.
        EXPECT_EQ(Shown(rating), row) << name << ": a refused row keeps its readings";
        for (const std::string_view result : {rating.fdi, rating.rating, rating.dangerClass,
                                              rating.discomfort, rating.comfortClass}) {
            EXPECT_EQ(result, "") << name;
        }
        return;
    }
    // For a completed row the defaults count as shown, so 0 days and 0 rainfall must come back as
    // 10 and 1.
    EXPECT_EQ(Shown(rating), window.inputsAfter) << name;
    EXPECT_EQ(rating.rating, window.ratingCaption) << name;
    EXPECT_EQ(rating.dangerClass, window.colourCodeCaption) << name;
    EXPECT_EQ(std::string(rating.discomfort) + " - " + std::string(rating.comfortClass),
              window.discomfortCaption)
        << name;
    ASSERT_TRUE(window.index.has_value());
    const std::string fdi(rating.fdi);
    // Exact equality on purpose: the text has to read back as the very same double, so a digit too
    // few in fdi fails.
    EXPECT_EQ(std::strtod(fdi.c_str(), nullptr), *window.index) << name << " " << fdi;
}

TEST(RowRater, EveryRowComesOutAsTheWindowShowsIt) {
    RowRater rater;
    RowRating rating;
    std::vector<ReadingRow> rows = NotableReadingRows();
    const std::vector<ReadingRow> grid = GridReadingRows();
    rows.insert(rows.end(), grid.begin(), grid.end());
    for (const ReadingRow& row : rows) {
        // The same rater and result in turn, as the program uses them.
        rater.Rate(Texts(row), rating);
        ExpectWindowResults(row, rating);
    }
}

// These expectations do not pass through CalculateAction, so a mistake that the action and the
// rater have in common can still be caught here.
TEST(RowRater, KnownResults) {
    // The rating is the index rounded to a whole number: 69.98 gives 70, 38.70 gives 39 and -6.98
    // gives -7. In the refused row with humidity 101 and wind "x", the humidity warning wins over
    // the conversion error.
    const struct {
        ReadingRow row;
        std::string fdi, rating, dangerClass, discomfort, comfortClass, error;
        ReadingRow shown;
    } cases[] = {
        {{"30", "20", "20", "10", "1"},
         "69.98484848484848",
         "70",
         "Orange",
         "32",
         "Very Uncomfortable",
         "",
         {"30", "20", "20", "10", "1"}},
        {{"0", "0", "0", "10", "1"},
         "32.40909090909091",
         "32",
         "Green",
         "-4",
         "Comfortable",
         "",
         {"0", "0", "0", "10", "1"}},
        // Defaults for days and rainfall show in the readings.
        {{"30", "20", "20", "0", "0"},
         "69.98484848484848",
         "70",
         "Orange",
         "32",
         "Very Uncomfortable",
         "",
         {"30", "20", "20", "10", "1"}},
        // A negative rating has no class.
        {{"0", "100", "0", "10", "1"},
         "-6.984848484848485",
         "-7",
         "",
         "-4",
         "Comfortable",
         "",
         {"0", "100", "0", "10", "1"}},
        {{"45", "100", "0", "10", "1"},
         "38.696969696969695",
         "39",
         "Green",
         "71",
         "Extremely Dangerous",
         "",
         {"45", "100", "0", "10", "1"}},
        {{"0", "101", "x", "0", "0"},
         "",
         "",
         "",
         "",
         "",
         "Please enter a valid humidity value.",
         {"0", "101", "x", "0", "0"}},
        {{"0", "0", "0", "0", ""},
         "",
         "",
         "",
         "",
         "",
         "'' is not a valid floating point value",
         {"0", "0", "0", "0", ""}},
        {{"0", "-1e400", "0", "10", "1"},
         "",
         "",
         "",
         "",
         "",
         "Floating point overflow",
         {"0", "-1e400", "0", "10", "1"}},
    };
    RowRater rater;
    RowRating rating;
    for (const auto& c : cases) {
        rater.Rate(Texts(c.row), rating);
        const std::string name = Name(c.row);
        EXPECT_EQ(rating.fdi, c.fdi) << name;
        EXPECT_EQ(rating.rating, c.rating) << name;
        EXPECT_EQ(rating.dangerClass, c.dangerClass) << name;
        EXPECT_EQ(rating.discomfort, c.discomfort) << name;
        EXPECT_EQ(rating.comfortClass, c.comfortClass) << name;
        EXPECT_EQ(rating.error, c.error) << name;
        EXPECT_EQ(Shown(rating), c.shown) << name;
        // Rated() must hold exactly when the error text is empty.
        EXPECT_EQ(rating.Rated(), c.error.empty()) << name;
    }
}

} // namespace
} // namespace veldra
