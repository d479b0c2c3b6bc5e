#pragma once

#include "table/CsvReader.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// One column's cells back to back and where each ends (a short row's
// missing cell is empty): a few large blocks instead of a string per cell.
struct ColumnText {
    std::string text;
    std::vector<std::size_t> ends;

    std::string_view Cell(std::size_t row) const {
        const std::size_t begin = row == 0 ? 0 : ends[row - 1];
        return std::string_view(text).substr(begin, ends[row] - begin);
    }
};

// A whole table as the texts in its file, for the packages that hand a
// table over as columns (a pandas or R data frame).
struct TableText {
    std::vector<std::string> header;
    std::vector<ColumnText> columns; // one per header cell
    std::vector<std::int64_t> cells; // of each row: another count than the header's is refused
};

// A table veldra-rate refuses as a whole (empty, malformed, a header
// without the readings), with veldra-rate's message.
class TableRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the table from `source` as veldra-rate reads it (quotes, line ends,
// UTF-16 after a byte order mark, `delimiter` between cells) and checks its
// header for the readings (FindReadingColumns, the hint naming
// `delimiterOption`, such as "delimiter = "); `name` stands for it in messages. Raises
// TableRefused, and InputError when reading fails.
TableText ReadTableText(ByteSource source, const std::string& name, char delimiter,
                        std::string_view delimiterOption);

} // namespace veldra
