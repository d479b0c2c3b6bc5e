#pragma once

#include "RowRating.h"

#include <array>
#include <span>
#include <string_view>

namespace veldra {

// The result columns, in order, after the table's own columns.
inline constexpr std::array<std::string_view, 6> kResultColumnNames{
    "fdi", "rating", "danger_class", "discomfort", "comfort_class", "error"};

// Writes the rated table in one output format.
class RowWriter {
public:
    virtual ~RowWriter() = default;

    virtual void WriteHeader(std::span<const std::string_view> header) = 0;

    // `fields` are the row's cells as read; the reading columns are written
    // from `rating` instead, which shows any substituted values.
    // `plainText` is the row's text as read when it is plain in the sense
    // of CsvReader::PlainText, or empty; a writer may copy it instead of
    // the cells it joins.
    virtual void WriteRow(std::span<const std::string_view> fields, std::string_view plainText,
                          const RowRating& rating) = 0;
};

} // namespace veldra
