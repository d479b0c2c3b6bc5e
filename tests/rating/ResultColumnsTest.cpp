#include "rating/ResultColumns.h"

#include "rating/RowRater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace veldra {
namespace {

// Every front end writes these names; renaming or reordering one changes
// every rated table already written.
TEST(ResultColumns, NamesAndKindsAsTablesHaveThem) {
    const std::pair<std::string_view, ResultKind> expected[] = {
        {"fdi", ResultKind::Number},          {"rating", ResultKind::WholeNumber},
        {"danger_class", ResultKind::Class},  {"discomfort", ResultKind::WholeNumber},
        {"comfort_class", ResultKind::Class}, {"error", ResultKind::Text},
    };
    const auto columns = ResultColumns();
    ASSERT_EQ(columns.size(), std::size(expected));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].name, expected[i].first);
        EXPECT_EQ(columns[i].kind, expected[i].second) << columns[i].name;
        EXPECT_EQ(ResultColumnNamed(columns[i].name), &columns[i]);
        EXPECT_FALSE(columns[i].title.empty()) << columns[i].name;
        EXPECT_EQ(columns[i].value == nullptr, columns[i].kind == ResultKind::Text)
            << columns[i].name;
        EXPECT_EQ(columns[i].classes.empty(), columns[i].kind != ResultKind::Class)
            << columns[i].name;
    }
    EXPECT_EQ(ResultColumnNamed("Rating"), nullptr);
}

// A column's text and its value are the same result: the number the text
// spells, or the place of the class it names.
TEST(ResultColumns, TextAndValueAgreeForRatedRows) {
    const ReadingTexts rows[] = {
        {"30", "20", "20", "5", "3"},    // Orange, very uncomfortable
        {"32", "25", "44", "7", "70"},   // a wet week
        {"-40", "5", "0", "1", "200"},   // a negative rating: no danger class
        {"70", "0", "200", "40", "0.1"}, // the top of every limit
    };
    RowRater rater;
    RowRating rating;
    for (const ReadingTexts& texts : rows) {
        const CalculationOutcome outcome = CalculateOutcome(texts, ".");
        ASSERT_TRUE(outcome.Completed());
        rater.Rate(texts, rating);
        for (const ResultColumn& column : ResultColumns()) {
            const std::string text(rating.*column.text);
            const std::string where = std::string(texts[0]) + "/" + std::string(column.name);
            switch (column.kind) {
            case ResultKind::Number:
            case ResultKind::WholeNumber:
                EXPECT_EQ(std::stod(text), column.value(outcome)) << where;
                break;
            case ResultKind::Class: {
                const double place = column.value(outcome);
                if (text.empty()) {
                    EXPECT_EQ(place, -1) << where;
                } else {
                    ASSERT_GE(place, 0) << where;
                    ASSERT_LT(place, column.classes.size()) << where;
                    EXPECT_EQ(column.classes[static_cast<std::size_t>(place)], text) << where;
                }
                break;
            }
            case ResultKind::Text:
                EXPECT_EQ(text, "") << where;
                break;
            }
        }
    }
}

} // namespace
} // namespace veldra
