#pragma once

#include "python/src/ReadingText.h"
#include "rating/ReadingColumns.h"
#include "rating/ResultColumns.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veldra {

// One reading's values: any shape's elements, reached through byte strides
// (0 along a broadcast dimension), in the machine's byte order.
struct ReadingArray {
    const char* data = nullptr;
    ElementKind kind = ElementKind::Float64;
    std::size_t itemSize = 8;
    std::vector<std::ptrdiff_t> strides; // one per dimension of the common shape
};

// No class: a refused reading, or a negative rating (no danger class).
inline constexpr std::int8_t kNoClass = -1;

// Where the results go: contiguous arrays of the shape's element count, in
// C order.
struct RatingArrays {
    // One array per result column, in the order of ResultColumns(), of the
    // element type its kind takes (ResultElement); null for a Text column,
    // whose texts come with the refused elements. A refused reading gets
    // NaN as its numbers, 0 as its whole numbers and kNoClass as its classes.
    std::array<void*, kResultColumnCount> columns{};
    double* daysSinceRain = nullptr; // the value used: the reading, or its default
    double* rainfall = nullptr;      // NaN where refused
    std::uint8_t* rated = nullptr;
    std::uint8_t* replaced = nullptr; // 1: days replaced, 2: days and rainfall replaced
};

// The element type of a result column of `Kind`: the number, the whole
// number, or the class's place in the column's classes.
template <ResultKind Kind> struct ResultElementOf;
template <> struct ResultElementOf<ResultKind::Number> { using type = double; };
template <> struct ResultElementOf<ResultKind::WholeNumber> { using type = std::int32_t; };
template <> struct ResultElementOf<ResultKind::Class> { using type = std::int8_t; };
template <ResultKind Kind> using ResultElement = typename ResultElementOf<Kind>::type;

// A refused reading, at its place in C order, with the texts of the Text
// columns (ResultColumns() order; empty for the other columns).
struct RefusedElement {
    std::size_t index;
    std::array<std::string, kResultColumnCount> texts;
};

// Rates every element of `shape` from the five readings in the window's
// field order, each as the text it would be typed as (ReadingText), with
// the window's Calculate steps. Returns the refused ones.
std::vector<RefusedElement> RateArrays(const std::array<ReadingArray, kReadingCount>& readings,
                                       std::span<const std::size_t> shape, const RatingArrays& out);

} // namespace veldra
