#pragma once

#include "rating/ElementRater.h"
#include "rating/MissingMarkers.h"
#include "rating/ReadingColumns.h"
#include "rating/ReadingText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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

// The cells of each row of a table read by veldra.read_csv, where a row of
// another width than the header's is refused as veldra-rate refuses it.
struct RowCells {
    std::span<const std::int64_t> cells; // one per element; empty: no table rows
    std::size_t headerCells = 0;
};

// Rates every element of `shape` from the five readings in the window's
// field order, each as the text it would be typed as (ReadingText), with
// the window's Calculate steps; a reading that matches `missing` is
// refused as missing. Returns the refused ones.
std::vector<RefusedElement> RateArrays(const std::array<ReadingArray, kReadingCount>& readings,
                                       std::span<const std::size_t> shape, const RatingArrays& out,
                                       const RowCells& rows = {}, MissingMarkers missing = {});

} // namespace veldra
