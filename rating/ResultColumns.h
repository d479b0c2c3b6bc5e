#pragma once

#include "rating/CalculationOutcome.h"
#include "rating/RowRating.h"

#include <cstddef>
#include <span>
#include <string_view>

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

inline constexpr std::size_t kResultColumnCount = 6;

// The result columns in the order they follow a table's own columns.
std::span<const ResultColumn, kResultColumnCount> ResultColumns();

// The column named `name`, or null.
const ResultColumn* ResultColumnNamed(std::string_view name);

} // namespace veldra
