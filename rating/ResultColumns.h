#pragma once

#include "engine/DangerClass.h"
#include "engine/DiscomfortIndex.h"
#include "rating/CalculationOutcome.h"
#include "rating/RowRating.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

namespace veldra {

// What a result column holds.
enum class ResultKind {
    Number,      // a decimal number (the unrounded index)
    WholeNumber, // a 32-bit whole number
    Class,       // one of the column's class names, or nothing
    Text,        // a message
};

// One result column, as every front end names, orders and describes it.
struct ResultColumn {
    std::string_view name;             // veldra-rate's column name
    std::string_view RowRating::*text; // the text written for a row
    ResultKind kind;
    std::string_view title; // what the column holds, in a few words
    std::string_view units; // udunits spelling; empty for classes and texts
    // A Class column's names, lowest first; its value is a place in them.
    std::span<const std::string_view> classes;
    // The column's value for a completed outcome, as a number: the number,
    // the whole number, or the class's place in `classes` (-1: no class).
    // Null for a Text column.
    double (*value)(const CalculationOutcome& completed);
};

// The values of the columns that have one (see ResultColumn::value).
namespace result_values {
double Index(const CalculationOutcome& completed);
double Rating(const CalculationOutcome& completed);
double DangerClassPlace(const CalculationOutcome& completed);
double Discomfort(const CalculationOutcome& completed);
double ComfortClassPlace(const CalculationOutcome& completed);
} // namespace result_values

// The result columns in the order they follow a table's own columns. A
// constant, so that the writers' loops over it cost no more than cells
// written out by hand.
// clang-format off
inline constexpr auto kResultColumns = std::to_array<ResultColumn>({
    {"fdi", &RowRating::fdi, ResultKind::Number, "fire danger index, unrounded", "1", {},
     &result_values::Index},
    {"rating", &RowRating::rating, ResultKind::WholeNumber, "fire danger rating", "1", {},
     &result_values::Rating},
    {"danger_class", &RowRating::dangerClass, ResultKind::Class, "fire danger colour class", "",
     kDangerClassNames, &result_values::DangerClassPlace},
    {"discomfort", &RowRating::discomfort, ResultKind::WholeNumber, "discomfort index", "1", {},
     &result_values::Discomfort},
    {"comfort_class", &RowRating::comfortClass, ResultKind::Class,
     "comfort class of the discomfort index", "", kDiscomfortClassNames,
     &result_values::ComfortClassPlace},
    {"error", &RowRating::error, ResultKind::Text,
     "why the readings could not be rated; empty where rated", "", {}, nullptr},
});
// clang-format on

inline constexpr std::size_t kResultColumnCount = kResultColumns.size();

inline std::span<const ResultColumn, kResultColumnCount> ResultColumns() {
    return kResultColumns;
}

// Calls `visit.template operator()<column>()` for each column's place in
// turn: a writer's loop unrolled, each column's field and kind constants.
template <typename Visit> void ForEachResultColumn(Visit&& visit) {
    [&]<std::size_t... column>(std::index_sequence<column...>) {
        (visit.template operator()<column>(), ...);
    }
    (std::make_index_sequence<kResultColumnCount>());
}

// The kind's name as the packages give it: "number", "whole_number",
// "class" or "text".
std::string_view ResultKindName(ResultKind kind);

// The column named `name`, or null.
const ResultColumn* ResultColumnNamed(std::string_view name);

} // namespace veldra
