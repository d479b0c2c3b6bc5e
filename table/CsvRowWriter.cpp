#include "table/CsvRowWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Copies `text` to `out` and returns the end of the copy. Cells are short,
// and for up to 64 bytes a few overlapping moves cost less than a call;
// inlined into the row's loop, where it is called for every cell.
[[gnu::always_inline]] inline char* Put(char* out, std::string_view text) {
    const char* const in = text.data();
    const std::size_t n = text.size();
    if (n > 64) {
        std::memcpy(out, in, n);
    } else if (n >= 16) {
        // A row's plain text or an index: moves of 16 from each end, which
        // may overlap (the text and its copy never do).
        std::memcpy(out, in, 16);
        if (n > 32) {
            std::memcpy(out + 16, in + 16, 16);
            std::memcpy(out + n - 32, in + n - 32, 16);
        }
        std::memcpy(out + n - 16, in + n - 16, 16);
    } else if (n >= 8) {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, in, 8);
        std::memcpy(&tail, in + n - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + n - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + n - 4, &tail, 4);
    } else if (n > 0) {
        out[0] = in[0];
        out[n / 2] = in[n / 2];
        out[n - 1] = in[n - 1];
    }
    return out + n;
}

} // namespace

CsvRowWriter::CsvRowWriter(BufferedOutput& out, const ReadingColumns& columns)
    : out_(out), columns_(columns) {}

void AppendCsvCell(BufferedOutput& out, std::string_view text, bool startsTable) {
    if (!NeedsQuotes(text) && !(startsTable && text.starts_with("\xEF\xBB\xBF"))) {
        out.Append(text);
        return;
    }
    out.Append('"');
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
         quote = text.find('"')) {
        out.Append(text.substr(0, quote + 1));
        out.Append('"');
        text.remove_prefix(quote + 1);
    }
    out.Append(text);
    out.Append('"');
}

void CsvRowWriter::WriteCell(std::string_view text) {
    AppendCsvCell(out_, text);
}

void CsvRowWriter::WriteHeader(std::span<const std::string_view> header) {
    for (std::size_t column = 0; column < header.size(); ++column) {
        if (column > 0) {
            out_.Append(',');
        }
        AppendCsvCell(out_, header[column], column == 0);
    }
    for (const ResultColumn& result : ResultColumns()) {
        out_.Append(',');
        out_.Append(result.name);
    }
    out_.Append('\n');
}

// A rated row whose text was plain comes out as that text followed by the
// results: one copy instead of a cell at a time, or, where a default
// replaced a reading, its cells copied as they are but for that one (the
// defaults need no quotes). Returns false for any other row.
bool CsvRowWriter::WritePlainRow(std::span<const std::string_view> fields,
                                 std::string_view plainText, const RowRating& rating) {
    if (plainText.empty() || !rating.Rated() || fields.size() != columns_.ColumnCount()) {
        return false;
    }
    std::size_t rowSize = plainText.size();
    bool substituted = false;
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        const std::string_view cell = fields[columns_.IndexOf(reading)];
        const std::string_view shown = rating.readings[reading];
        if (shown.data() != cell.data() || shown.size() != cell.size()) {
            substituted = true;
            rowSize = rowSize - cell.size() + shown.size();
        }
    }
    // The results are a fixed set: each is taken from its own field, with
    // no loop left at run time.
    std::size_t size = rowSize + kResultColumns.size() + 1; // the commas and the line feed
    bool quoted = false;
    ForEachResultColumn([&]<std::size_t column>() {
        const std::string_view text = rating.*kResultColumns[column].text;
        if constexpr (kResultColumns[column].kind == ResultKind::Text) {
            quoted = quoted || NeedsQuotes(text);
        }
        size += text.size();
    });
    if (quoted || size > out_.Capacity()) {
        return false;
    }
    char* const start = out_.Reserve(size);
    char* p = start;
    if (!substituted) {
        p = Put(p, plainText);
    } else {
        for (std::size_t column = 0; column < fields.size(); ++column) {
            if (column > 0) {
                *p++ = ',';
            }
            const std::optional<std::size_t> reading = columns_.ReadingAt(column);
            p = Put(p, reading ? rating.readings[*reading] : fields[column]);
        }
    }
    ForEachResultColumn([&]<std::size_t column>() {
        *p++ = ',';
        p = Put(p, rating.*kResultColumns[column].text);
    });
    *p++ = '\n';
    out_.Advance(static_cast<std::size_t>(p - start));
    return true;
}

void CsvRowWriter::WriteRow(std::span<const std::string_view> fields, std::string_view plainText,
                            const RowRating& rating) {
    if (WritePlainRow(fields, plainText, rating)) {
        return;
    }
    // A row of the wrong width has every cell it has; its readings, if
    // any, are shown as read.
    for (std::size_t column = 0; column < fields.size(); ++column) {
        if (column > 0) {
            out_.Append(',');
        }
        const std::optional<std::size_t> reading =
            column < columns_.ColumnCount() ? columns_.ReadingAt(column) : std::nullopt;
        WriteCell(reading ? rating.readings[*reading] : fields[column]);
    }
    // Numbers and class names never need quotes; only a message, which may
    // quote a reading, is checked.
    for (const ResultColumn& result : kResultColumns) {
        out_.Append(',');
        if (result.kind == ResultKind::Text) {
            WriteCell(rating.*result.text);
        } else {
            out_.Append(rating.*result.text);
        }
    }
    out_.Append('\n');
}

} // namespace veldra
