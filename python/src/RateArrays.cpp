/*
 * Walks five arrays of one shape in step and hands the readings of each element to the rater,
 * which holds the result arrays and the list of refusals. Each array is reached through its own
 * byte strides, so broadcast or non-contiguous readings need no copy. Module.cpp calls this with
 * the GIL released, so nothing here may touch Python objects.
 */
#include "python/src/RateArrays.h"

#include "rating/Refusal.h"

#include <utility>

namespace veldra {

std::vector<RefusedElement> RateArrays(const std::array<ReadingArray, kReadingCount>& readings,
                                       std::span<const std::size_t> shape, const RatingArrays& out,
                                       const RowCells& rows, MissingMarkers missing) {
    std::vector<RefusedElement> refusals;
    // With no dimensions the product stays 1: a single element.
    std::size_t total = 1;
    for (const std::size_t extent : shape) {
        total *= extent;
    }
    if (total == 0) {
        return refusals;
    }
    std::array<ReadingText, kReadingCount> makers{
        ReadingText(readings[0].kind, readings[0].itemSize, total),
        ReadingText(readings[1].kind, readings[1].itemSize, total),
        ReadingText(readings[2].kind, readings[2].itemSize, total),
        ReadingText(readings[3].kind, readings[3].itemSize, total),
        ReadingText(readings[4].kind, readings[4].itemSize, total)};
    ElementRater rater(out, refusals, std::move(missing));

    // The elements in C order: the last dimension in an inner loop, the
    // others counted like the digits of a number.
    const std::size_t dims = shape.size();
    const std::size_t inner = dims == 0 ? 1 : shape[dims - 1];
    std::array<std::ptrdiff_t, kReadingCount> innerStride{};
    for (std::size_t r = 0; r < kReadingCount; ++r) {
        innerStride[r] = dims == 0 ? 0 : readings[r].strides[dims - 1];
    }
    std::array<std::ptrdiff_t, kReadingCount> rowOffset{};
    // One digit for each outer dimension. The last dimension is stepped through `offset` alone, so
    // rowOffset stays at the start of the row.
    std::vector<std::size_t> position(dims == 0 ? 0 : dims - 1, 0);
    ReadingTexts texts{};
    KnownConversions known{};
    for (std::size_t index = 0; index < total;) {
        std::array<std::ptrdiff_t, kReadingCount> offset = rowOffset;
        for (std::size_t i = 0; i < inner; ++i, ++index) {
            for (std::size_t r = 0; r < kReadingCount; ++r) {
                const TypedReading reading = makers[r].Of(readings[r].data + offset[r]);
                texts[r] = reading.text;
                known[r] = reading.value;
                offset[r] += innerStride[r];
            }
            // The offsets have moved on already, so skipping a row of the wrong width keeps later
            // elements in step with their index.
            if (!rows.cells.empty() &&
                static_cast<std::size_t>(rows.cells[index]) != rows.headerCells) {
                rater.RefuseBefore(Refusal::WrongWidth,
                                   WrongWidthMessage(static_cast<std::size_t>(rows.cells[index]),
                                                     rows.headerCells),
                                   index);
                continue;
            }
            rater.Rate(texts, known, index);
        }
        // The next row: carry through the outer dimensions.
        for (std::size_t d = position.size(); d-- > 0;) {
            // For shape {2, 3, 4} position counts {0, 0}, {0, 1}, {0, 2}; the next step finds 3
            // not below 3, takes two strides of dimension 1 back, zeroes that digit and advances
            // dimension 0, giving {1, 0}.
            if (++position[d] < shape[d]) {
                for (std::size_t r = 0; r < kReadingCount; ++r) {
                    rowOffset[r] += readings[r].strides[d];
                }
                break;
            }
            for (std::size_t r = 0; r < kReadingCount; ++r) {
                rowOffset[r] -= static_cast<std::ptrdiff_t>(shape[d] - 1) * readings[r].strides[d];
            }
            position[d] = 0;
        }
    }
    return refusals;
}

} // namespace veldra
