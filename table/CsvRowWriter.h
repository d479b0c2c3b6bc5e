#pragma once

#include "rating/ReadingColumns.h"
#include "rating/ResultColumns.h"
#include "table/BufferedOutput.h"
#include "table/RowWriter.h"

namespace veldra {

// Appends `text` as one CSV cell, quoted only when it holds a comma, a
// quote or a line break, or when it starts a table and begins with a byte
// order mark (which a reader would drop).
void AppendCsvCell(BufferedOutput& out, std::string_view text, bool startsTable = false);

// CSV as read: the table's columns in place, then the result columns. A
// cell is quoted only when it holds a comma, a quote or a line break, so
// its value reads back unchanged. Lines end with LF. A row of the wrong
// width has its own cells, then the result columns.
class CsvRowWriter final : public RowWriter {
public:
    CsvRowWriter(BufferedOutput& out, const ReadingColumns& columns);

    void WriteHeader(std::span<const std::string_view> header) override;
    void WriteRow(std::span<const std::string_view> fields, std::string_view plainText,
                  const RowRating& rating) override;

private:
    bool WritePlainRow(std::span<const std::string_view> fields, std::string_view plainText,
                       const RowRating& rating);
    void WriteCell(std::string_view text);

    BufferedOutput& out_;
    const ReadingColumns& columns_;
};

} // namespace veldra
