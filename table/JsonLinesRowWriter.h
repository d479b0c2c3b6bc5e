#pragma once

#include "rating/ReadingColumns.h"
#include "rating/ResultColumns.h"
#include "table/BufferedOutput.h"
#include "table/RowWriter.h"

#include <string>
#include <vector>

namespace veldra {

// One JSON object per row and line, keyed by the header's names in column
// order, then the result keys. The table's cells are strings, as read; fdi,
// rating and discomfort are numbers; a result the row does not have is
// null (every result of a refused row, the class of a negative rating).
// A short row has the keys of the cells it has; a long row's cells beyond
// the header are keyed by their column number (from 1), after as many
// underscores as keep those keys apart from the header's names.
class JsonLinesRowWriter final : public RowWriter {
public:
    JsonLinesRowWriter(BufferedOutput& out, const ReadingColumns& columns);

    // Raises ColumnError when two columns share a name, once written (see
    // TextAsWritten), or a column has the name of a result key: the
    // objects' keys must differ.
    void WriteHeader(std::span<const std::string_view> header) override;
    void WriteRow(std::span<const std::string_view> fields, std::string_view plainText,
                  const RowRating& rating) override;

private:
    BufferedOutput& out_;
    const ReadingColumns& columns_;
    // `{"name":` for the first column, `,"name":` for the others, and the
    // same for the result keys.
    std::vector<std::string> keys_;
    std::vector<std::string> resultKeys_;
    // `,"` and the underscores before the number of a cell beyond the header.
    std::string extraKeyStart_;
};

} // namespace veldra
