#pragma once

#include "rating/CalculatorFields.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace veldra {

// The five readings in the window's field order (temperature to rainfall).
inline constexpr std::size_t kReadingCount = kInputFieldCount;
inline constexpr std::array<std::string_view, kReadingCount> kReadingColumnNames{
    "temperature", "humidity", "wind", "days_since_rain", "rainfall"};

// A header that lacks a reading column, or names one twice.
class ColumnError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reading (0 = temperature ... 4 = rainfall) a header cell names, if
// any, as ReadingColumns matches names.
std::optional<std::size_t> ReadingNamed(std::string_view cell);

// Where the readings sit in a table. Names match without regard to ASCII
// case or to spaces around them; every other column is passed through.
class ReadingColumns {
public:
    // Raises ColumnError naming the first missing reading column.
    explicit ReadingColumns(std::span<const std::string_view> header);

    // Column index of reading `reading` (0 = temperature ... 4 = rainfall).
    std::size_t IndexOf(std::size_t reading) const { return indexes_[reading]; }

    // Which reading column `column` holds, if any.
    std::optional<std::size_t> ReadingAt(std::size_t column) const {
        const int reading = readingAt_[column];
        return reading < 0 ? std::nullopt : std::optional<std::size_t>(reading);
    }

    std::size_t ColumnCount() const { return readingAt_.size(); }

private:
    std::array<std::size_t, kReadingCount> indexes_{};
    std::vector<int> readingAt_;
};

} // namespace veldra
