#pragma once

#include "ReadingColumns.h"

#include <array>
#include <string>

namespace veldra {

// What one table row comes to, as text ready to write. A rated row has an
// empty `error`; a row that cannot be rated has only `readings` and `error`.
struct RowRating {
    // The five readings as the window's fields show them after Calculate:
    // a rated row shows the days and rainfall substitutions, a refused row
    // the readings as they were read.
    std::array<std::string, kReadingCount> readings;
    std::string fdi;          // unrounded index, shortest round-trip decimal
    std::string rating;       // the rounded index as the window shows it
    std::string dangerClass;  // "Blue" ... "Red"; empty for a negative rating
    std::string discomfort;   // the discomfort index number
    std::string comfortClass; // e.g. "Very Uncomfortable"
    std::string error;        // warning or error message of a refused row

    bool Rated() const { return error.empty(); }
};

} // namespace veldra
