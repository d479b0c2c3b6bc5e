#pragma once

#include "engine/Extended.h"
#include "platform/TextToFloat.h"
#include "rating/CalculationOutcome.h"
#include "rating/MissingMarkers.h"
#include "rating/ReadingColumns.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// The numbers station tables commonly write for a missing reading.
inline constexpr std::array<int, 5> kCommonMarkerValues{-99, -999, -9999, 999, 9999};

// A reading column that seems to mark missing readings with one of them.
struct LikelyMarker {
    std::size_t reading = 0; // 0 = temperature ... 4 = rainfall
    int value = 0;           // one of kCommonMarkerValues
    std::uint64_t count = 0; // the rows whose reading is that value
    std::uint64_t rows = 0;  // the rows of the table
};

// "'humidity' holds -999 in 12 of 40 rows".
std::string DescribeLikelyMarker(const LikelyMarker& marker);

// Counts, as a table's rows pass, how often each reading column holds one
// of kCommonMarkerValues, so that a table that marks missing readings with
// one can be told apart without keeping its rows. A cell holds a value when
// it converts to it, as a number marker matches (MissingMarkers).
//
// A column's likely marker is the value it holds most often among them,
// when that is at least 1 % of the rows. Whether some ordinary reading is
// more frequent still is not asked: that needs a count of every value of
// the column (or a sketch of them, a few per cent of the rating's time on
// every table), and a note that a column holds -999 in 1 % of its rows is
// worth giving either way. Ordinary readings are passed over at their first
// character. Memory is fixed, and the counts of parts of a table add up to
// those of the whole in any order: a table rated in blocks on many threads
// comes to the same findings as on one.
class MarkerSurvey {
public:
    explicit MarkerSurvey(std::string_view decimalSeparator = kDefaultDecimalSeparator);

    // Counts one row by its five readings as read (RowRater::RateRow
    // counts the rows it rates; empty for cells a short row lacks).
    void CountRow(const InputTexts& readings) {
        ++rows_;
        for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
            if (MayBeMarker(readings[reading])) {
                CountCell(readings[reading], markers_[reading]);
            }
        }
    }

    // Adds the counts of `other` (of the same decimal separator).
    void Add(const MarkerSurvey& other);
    void Clear();

    std::uint64_t Rows() const { return rows_; }

    // Each column's likely marker, if it has one, in the columns' order,
    // leaving out values that `given` already matches.
    std::vector<LikelyMarker> Findings(const MissingMarkers& given = {}) const;

private:
    using MarkerCounts = std::array<std::uint64_t, kCommonMarkerValues.size()>;

    // False for most readings, by their length and first character (a
    // digit from 1 to 8, a letter); true for every text of a marker value,
    // which has three characters at least and starts with a space, a sign,
    // 0, 9 or the decimal separator.
    bool MayBeMarker(std::string_view cell) const {
        if (cell.size() < 3) {
            return false;
        }
        const auto first = static_cast<unsigned char>(cell[0]);
        return first < 64 ? (mayStartBelow64_ >> first) & 1 : first == separatorAbove64_;
    }
    void CountCell(std::string_view cell, MarkerCounts& counts) const;
    bool IsMarkerValue(std::string_view text, std::size_t& which) const;

    std::string decimalSeparator_;
    std::uint64_t mayStartBelow64_ = 0; // a bit for each such first character
    unsigned char separatorAbove64_ = 0;
    std::array<Extended, kCommonMarkerValues.size()> markerValues_{};
    std::uint64_t rows_ = 0;
    std::array<MarkerCounts, kReadingCount> markers_{};
};

} // namespace veldra
