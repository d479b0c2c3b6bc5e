#pragma once

#include "rating/ReadingColumns.h"
#include "rating/Refusal.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace veldra {

// What one table row comes to, as text ready to write. A rated row has an
// empty `error`; a row that cannot be rated has only `readings` and `error`.
// The texts are views: into the row's own cells and into the storage of
// whoever filled them in (see RowRater::Rate).
struct RowRating {
    // The five readings as the window's fields show them after Calculate:
    // a rated row shows the days and rainfall substitutions, a refused row
    // the readings as they were read.
    std::array<std::string_view, kReadingCount> readings;
    std::string_view fdi;            // unrounded index, shortest round-trip decimal
    std::string_view rating;         // the rounded index as the window shows it
    std::string_view dangerClass;    // "Blue" ... "Red"; empty for a negative rating
    std::string_view discomfort;     // the discomfort index number
    std::string_view comfortClass;   // e.g. "Very Uncomfortable"
    std::string_view error;          // warning or error message of a refused row
    Refusal refusal = Refusal::None; // the kind of `error`
    // The reading `error` is about (0 = temperature ... 4 = rainfall), where
    // it is about one (RefusalReason::reading, or the missing one).
    std::optional<std::size_t> refusedReading;

    bool Rated() const { return error.empty(); }
};

} // namespace veldra
