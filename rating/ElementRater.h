#pragma once

#include "rating/CalculationOutcome.h"
#include "rating/MissingMarkers.h"
#include "rating/ReadingColumns.h"
#include "rating/ResultColumns.h"
#include "rating/RowRater.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veldra {

// No class: a refused reading, or a negative rating (no danger class).
inline constexpr std::int8_t kNoClass = -1;
// No reading refused: rated, or refused for no one reading (RefusalReason).
inline constexpr std::int8_t kNoReading = -1;

// Where the results of many readings go, for the packages that hand arrays
// over (numpy, R): contiguous arrays of one element per set of readings.
struct RatingArrays {
    // One array per result column, in the order of ResultColumns(), of the
    // element type its kind takes (ResultElement); null for a Text column,
    // whose texts come with the refused elements. A refused reading gets
    // NaN as its numbers, 0 as its whole numbers and kNoClass as its classes.
    std::array<void*, kResultColumnCount> columns{};
    // Each of these may be null where the caller has no use for it.
    double* daysSinceRain = nullptr; // the value used: the reading, or its default
    double* rainfall = nullptr;      // NaN where refused
    std::uint8_t* rated = nullptr;
    std::uint8_t* replaced = nullptr;      // 1: days replaced, 2: days and rainfall replaced
    std::uint8_t* refusal = nullptr;       // RefusalCode of each element
    std::int8_t* refusedReading = nullptr; // 0 = temperature ... 4 = rainfall, or kNoReading
};

// The element type of a result column of `Kind`: the number, the whole
// number, or the class's place in the column's classes.
template <ResultKind Kind> struct ResultElementOf;
template <> struct ResultElementOf<ResultKind::Number> { using type = double; };
template <> struct ResultElementOf<ResultKind::WholeNumber> { using type = std::int32_t; };
template <> struct ResultElementOf<ResultKind::Class> { using type = std::int8_t; };
template <ResultKind Kind> using ResultElement = typename ResultElementOf<Kind>::type;

// A refused set of readings, at its place, with the texts of the Text
// columns (ResultColumns() order; empty for the other columns).
struct RefusedElement {
    std::size_t index;
    std::array<std::string, kResultColumnCount> texts;
};

// Rates one set of readings at a time with the window's Calculate steps and
// puts its results at its place in RatingArrays; the refused ones are
// listed with their messages. Readings that match `missing` are refused as
// missing (MissingMarkers, with "." as the decimal separator).
class ElementRater {
public:
    ElementRater(const RatingArrays& out, std::vector<RefusedElement>& refusals,
                 MissingMarkers missing = {});

    // Rates `texts` (the window's field order); `known` holds the
    // conversions the caller already has.
    void Rate(const ReadingTexts& texts, const KnownConversions& known, std::size_t index);

    // Refuses the readings at `index` for a reason found before any was
    // converted: a missing reading (MissingReadingMessage, naming `reading`),
    // a table row of the wrong width (WrongWidthMessage).
    void RefuseBefore(Refusal refusal, const std::string& message, std::size_t index,
                      std::optional<std::size_t> reading = std::nullopt);

private:
    void Refuse(const ReadingTexts& texts, std::size_t index);
    void Refused(Refusal refusal, std::optional<std::size_t> reading, std::size_t index);

    // A result column's array, of the element type of its kind.
    template <ResultKind Kind> struct ArrayColumn {
        double (*value)(const CalculationOutcome& completed);
        ResultElement<Kind>* data;

        void Put(std::size_t index, double number) const {
            data[index] = static_cast<ResultElement<Kind>>(number);
        }
    };

    const RatingArrays& out_;
    std::vector<RefusedElement>& refusals_;
    std::vector<ArrayColumn<ResultKind::Number>> numbers_;
    std::vector<ArrayColumn<ResultKind::WholeNumber>> wholeNumbers_;
    std::vector<ArrayColumn<ResultKind::Class>> classes_;
    std::vector<std::size_t> texts_; // the Text columns
    MissingMarkers missing_;
    RowRater rowRater_;
    RowRating row_;
};

} // namespace veldra
