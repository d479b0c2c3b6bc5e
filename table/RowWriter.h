#pragma once

#include "rating/RowRating.h"

#include <span>
#include <string_view>

namespace veldra {

// Writes the rated table in one output format: the table's own columns,
// then the result columns (ResultColumns) in their order.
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
