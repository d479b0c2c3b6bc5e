/*
 * Writes the table back as CSV, each input row followed by its result columns. Header names, cells
 * and the error go through WriteCell, which adds quotes only where the text needs them; the other
 * results are appended as they are. The results in WriteRow must keep the order of
 * kResultColumnNames, which WriteHeader uses, or values land under the wrong names.
 */
#include "CsvRowWriter.h"

#include <cstddef>

namespace veldra {

namespace {

bool NeedsQuotes(std::string_view text) {
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            return true;
        }
    }
    return false;
}

} // namespace

CsvRowWriter::CsvRowWriter(BufferedOutput& out, const ReadingColumns& columns)
    : out_(out), columns_(columns) {}

void CsvRowWriter::WriteCell(std::string_view text) {
    if (!NeedsQuotes(text)) {
        out_.Append(text);
        return;
    }
    out_.Append('"');
    // Each pass copies up to and including a quote, then adds a second one, so a"b goes out as
    // "a""b".
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
         quote = text.find('"')) {
        out_.Append(text.substr(0, quote + 1));
        out_.Append('"');
        text.remove_prefix(quote + 1);
    }
    // What follows the last quote, or the whole text when only a comma or line break called for
    // quoting.
    out_.Append(text);
    out_.Append('"');
}

void CsvRowWriter::WriteHeader(std::span<const std::string_view> header) {
    for (std::size_t column = 0; column < header.size(); ++column) {
        if (column > 0) {
            out_.Append(',');
        }
        WriteCell(header[column]);
    }
    for (std::string_view name : kResultColumnNames) {
        out_.Append(',');
        out_.Append(name);
    }
    out_.Append('\n');
}

void CsvRowWriter::WriteRow(std::span<const std::string_view> fields, const RowRating& rating) {
    for (std::size_t column = 0; column < fields.size(); ++column) {
        if (column > 0) {
            out_.Append(',');
        }
        const std::optional<std::size_t> reading = columns_.ReadingAt(column);
        WriteCell(reading ? std::string_view(rating.readings[*reading]) : fields[column]);
    }
    // Numbers and class names never need quotes; only the error message,
    // which may quote a reading, is checked.
    for (const std::string* result : {&rating.fdi, &rating.rating, &rating.dangerClass,
                                      &rating.discomfort, &rating.comfortClass}) {
        out_.Append(',');
        out_.Append(*result);
    }
    out_.Append(',');
    WriteCell(rating.error);
    out_.Append('\n');
}

} // namespace veldra
