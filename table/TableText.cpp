/*
 * Reads a whole table into one text per column, without rating it. The header is read and checked
 * first, so a table without the readings is refused before its rows are read.
 */
#include "table/TableText.h"

#include "table/TableHeader.h"
#include "table/Utf16Input.h"

namespace veldra {

TableText ReadTableText(ByteSource source, const std::string& name, char delimiter,
                        std::string_view delimiterOption) {
    TableText table;
    try {
        CsvReader reader(ReadAsUtf8(std::move(source)), CsvReader::kDefaultBlockSize, delimiter);
        if (!reader.Next()) {
            throw TableRefused("'" + name + "' is empty: a header row is needed");
        }
        table.header.assign(reader.Fields().begin(), reader.Fields().end());
        const std::vector<std::string_view> names(table.header.begin(), table.header.end());
        // The result is dropped; the call is made for the ColumnError it raises.
        FindReadingColumns(names, delimiter, delimiterOption);
        table.columns.resize(names.size());
        while (reader.Next()) {
            const auto fields = reader.Fields();
            // Keeps the count as read, because the loop below fits the row to the header: under
            // three header cells, a row of five records 5 but stores three.
            table.cells.push_back(static_cast<std::int64_t>(fields.size()));
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                ColumnText& column = table.columns[c];
                if (c < fields.size()) {
                    column.text.append(fields[c]);
                }
                // Pushed for a missing cell too, so `ends` keeps one entry per row and Cell finds
                // an empty range there.
                column.ends.push_back(column.text.size());
            }
        }
    } catch (const CsvError& error) {
        throw TableRefused("cannot read '" + name + "': " + error.what());
    } catch (const ColumnError& error) {
        throw TableRefused(error.what());
    }
    return table;
}

} // namespace veldra
