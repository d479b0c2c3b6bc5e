#pragma once

#include "ReadingColumns.h"
#include "ReadingText.h"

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
// C order. A refused reading gets NaN in `fdi` and the values used, 0 in
// the ratings, kNoClass as its classes and `rated` 0.
struct RatingArrays {
    double* fdi;
    std::int32_t* rating;
    std::int8_t* dangerClass; // DangerClass as a number
    std::int32_t* discomfort;
    std::int8_t* comfortClass; // DiscomfortClass as a number
    double* daysSinceRain;     // the value used: the reading, or 10 in its place
    double* rainfall;          // the value used: the reading, or 1 in its place
    std::uint8_t* rated;
    std::uint8_t* replaced; // 1: days replaced, 2: days and rainfall replaced
};

// The message of a refused reading, at its place in C order.
struct Refusal {
    std::size_t index;
    std::string message;
};

// Rates every element of `shape` from the five readings in the window's
// field order, each as the text it would be typed as (ReadingText), with
// the window's Calculate steps. Returns the messages of the refused ones.
std::vector<Refusal> RateArrays(const std::array<ReadingArray, kReadingCount>& readings,
                                std::span<const std::size_t> shape, const RatingArrays& out);

} // namespace veldra
