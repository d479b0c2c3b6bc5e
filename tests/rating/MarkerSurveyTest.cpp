#include "rating/MarkerSurvey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldra {
namespace {

// `rows` rows of ordinary readings, with `humidity` as the humidity of the
// first few.
std::vector<InputTexts> Rows(std::size_t rows, const std::vector<std::string_view>& humidity) {
    std::vector<InputTexts> table(rows, InputTexts{"21.5", "40", "12", "3", "2.5"});
    for (std::size_t i = 0; i < humidity.size(); ++i) {
        table[i][1] = humidity[i];
    }
    return table;
}

std::vector<LikelyMarker> Findings(const std::vector<InputTexts>& rows,
                                   const MissingMarkers& given = {},
                                   std::string_view separator = ".") {
    MarkerSurvey survey(separator);
    for (const InputTexts& row : rows) {
        survey.CountRow(row);
    }
    return survey.Findings(given);
}

// Every spelling of a marker value counts, as a number marker would match
// it; texts that are not the value, however alike, do not.
TEST(MarkerSurvey, CountsEveryTextOfTheValues) {
    const std::vector<std::string_view> spellings{
        "-999", " -999 ", "-999.0", "-9.99e2", "-0999", "-998.99999999999999999999", "-.999E3"};
    std::vector<std::string_view> humidity = spellings;
    for (const std::string_view near : {"-999.5", "-99.9", "+99", "-9990", "-999x", "- 999", "-9",
                                        "-998", "-9.99", "-999e1", "abc"}) {
        humidity.push_back(near);
    }
    const std::vector<LikelyMarker> findings = Findings(Rows(100, humidity));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].reading, 1u);
    EXPECT_EQ(findings[0].value, -999);
    EXPECT_EQ(findings[0].count, spellings.size());
    EXPECT_EQ(findings[0].rows, 100u);
    EXPECT_EQ(DescribeLikelyMarker(findings[0]), "'humidity' holds -999 in 7 of 100 rows");
}

TEST(MarkerSurvey, EachValueInEachColumn) {
    for (const int value : kCommonMarkerValues) {
        const std::string text = std::to_string(value);
        for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
            std::vector<InputTexts> rows = Rows(50, {});
            rows[7][reading] = text;
            const std::vector<LikelyMarker> findings = Findings(rows);
            ASSERT_EQ(findings.size(), 1u) << text << " in reading " << reading;
            EXPECT_EQ(findings[0].reading, reading);
            EXPECT_EQ(findings[0].value, value);
            EXPECT_EQ(findings[0].count, 1u);
        }
    }
}

// At least 1 % of the rows (rounded up), the most frequent of the values
// in the column (the first listed of a tie), and none that --missing names.
TEST(MarkerSurvey, NotesTheMostFrequentValueInOnePerCentOfRows) {
    EXPECT_EQ(Findings(Rows(100, {"-999"})).size(), 1u);
    EXPECT_EQ(Findings(Rows(101, {"-999"})).size(), 0u);
    EXPECT_EQ(Findings(Rows(101, {"-999", "-999"})).size(), 1u);
    EXPECT_EQ(Findings(Rows(100, {})).size(), 0u);

    const std::vector<LikelyMarker> mostFrequent =
        Findings(Rows(100, {"-99", "9999", "9999", "-9999", "-9999"}));
    ASSERT_EQ(mostFrequent.size(), 1u);
    EXPECT_EQ(mostFrequent[0].value, -9999); // a tie with 9999: the first listed
    EXPECT_EQ(mostFrequent[0].count, 2u);

    const std::vector<std::string> named{"-9999", "NA"};
    const std::vector<LikelyMarker> rest =
        Findings(Rows(100, {"-99", "9999", "9999", "-9999", "-9999"}), MissingMarkers(named));
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].value, 9999);

    const std::vector<std::string> spelledOtherwise{"-9.999e3", "9999.0", "-99"};
    EXPECT_EQ(
        Findings(Rows(100, {"-99", "9999", "-9999"}), MissingMarkers(spelledOtherwise)).size(), 0u);
}

TEST(MarkerSurvey, ReadsTheDecimalSeparatorOfTheTable) {
    const std::vector<LikelyMarker> comma =
        Findings(Rows(10, {"-999,0", "-9,99e2", "-999.0"}), {}, ",");
    ASSERT_EQ(comma.size(), 1u);
    EXPECT_EQ(comma[0].count, 2u); // "-999.0" is no number with a decimal comma
    const std::vector<std::string> named{"-999,00"};
    EXPECT_EQ(Findings(Rows(10, {"-999,0"}), MissingMarkers(named, ","), ",").size(), 0u);
    // Any separator the conversion takes.
    const std::vector<LikelyMarker> other = Findings(Rows(10, {"-999/5", "/9999e4"}), {}, "/");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].value, 9999);
}

// Counts of parts of a table, added in any order, are the counts of the
// whole: blocks rated on many threads come to the same findings.
TEST(MarkerSurvey, PartsAddUpToTheWhole) {
    std::vector<InputTexts> rows = Rows(300, {"-999", "-999", "9999", "-99", "-999", "-999"});
    rows[150][4] = "-99";
    rows[299][4] = "-99.0";
    rows[10][4] = "-99";
    MarkerSurvey whole;
    for (const InputTexts& row : rows) {
        whole.CountRow(row);
    }
    MarkerSurvey first;
    MarkerSurvey second;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        (i < 151 ? first : second).CountRow(rows[i]);
    }
    MarkerSurvey added;
    added.Add(second);
    added.Add(first);
    const auto same = [](const std::vector<LikelyMarker>& a, const std::vector<LikelyMarker>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].reading != b[i].reading || a[i].value != b[i].value ||
                a[i].count != b[i].count || a[i].rows != b[i].rows) {
                return false;
            }
        }
        return true;
    };
    const std::vector<LikelyMarker> findings = whole.Findings();
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].count, 4u);
    EXPECT_EQ(findings[1].reading, 4u);
    EXPECT_EQ(findings[1].count, 3u);
    EXPECT_TRUE(same(added.Findings(), findings));
    added.Clear();
    EXPECT_EQ(added.Rows(), 0u);
    EXPECT_TRUE(added.Findings().empty());
}

} // namespace
} // namespace veldra
