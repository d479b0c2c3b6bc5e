// The table library for the page: the days view reads and rates its rows
// with it, writes its table as CSV with its quoting, and exports what
// veldra-rate writes; and the tables every front end shares: the result
// columns, the refusal kinds and the reading-column names.
#include "rating/ReadingColumns.h"
#include "rating/Refusal.h"
#include "rating/ResultColumns.h"
#include "rating/RowRater.h"
#include "table/BufferedOutput.h"
#include "table/CsvReader.h"
#include "table/CsvRowWriter.h"
#include "table/JsonText.h"
#include "table/RateBuffer.h"
#include "table/TableHeader.h"
#include "table/Utf16Input.h"
#include "web/module/JsonCells.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

namespace {

using emscripten::val;

// A copy of `items` as a typed array (`type`: "Uint8Array", ...) of the
// page's own, which outlives the module's memory growing.
template <typename T> val TypedArrayCopy(const char* type, std::span<const T> items) {
    return val::global(type)
        .new_(emscripten::typed_memory_view(items.size(), items.data()))
        .template call<val>("slice");
}

val ByteArray(std::string_view bytes) {
    return TypedArrayCopy<unsigned char>(
        "Uint8Array", {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

// The table in `bytes` (a Uint8Array, ArrayBuffer or string) rated as
// veldra-rate rates it: { output (Uint8Array), status, message, rows,
// refused }. `format` is "csv" or "jsonl"; `name` stands for the input in
// messages.
val RateTableBytes(const std::string& bytes, const std::string& format, const std::string& name) {
    const BufferRating rating =
        RateBuffer(bytes, format == "jsonl" ? OutputFormat::JsonLines : OutputFormat::Csv, name);
    val result = val::object();
    result.set("output", ByteArray(rating.output));
    result.set("status", rating.status);
    result.set("message", rating.message);
    result.set("rows", static_cast<double>(rating.rows));
    result.set("refused", static_cast<double>(rating.refused));
    return result;
}

void AppendStringArray(JsonBuffer& json, std::span<const std::string_view> texts) {
    json.Append('[');
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i != 0) {
            json.Append(',');
        }
        AppendJsonString(json, texts[i]);
    }
    json.Append(']');
}

// A JSON array of items appended one by one.
class JsonArray {
public:
    JsonBuffer& NextItem() {
        json_.Append(json_.Text().empty() ? '[' : ',');
        return json_;
    }
    std::string Text() const {
        return json_.Text().empty() ? std::string("[]") : std::string(json_.Text()) + ']';
    }

private:
    JsonBuffer json_;
};

// The table read and every row rated, column by column, for the days view:
//   { header: [...], lines: Uint32Array, refusals: Uint8Array,
//     cells: "[[...],...]", results: { fdi: "[...]", rating: "[...]", ... } }
// `results` has one JSON array of strings for each result column, under
// its name; `cells` one array a row. The page reads these far faster than
// an object a row. `refusals` holds each row's refusal code. When the table
// cannot be read, `tableError` holds veldra-rate's message (malformed CSV
// with its line, a header without a reading column) and there are no rows.
val RateRowColumns(const std::string& bytes, const std::string& name) {
    const std::span<const ResultColumn, kResultColumnCount> columns = ResultColumns();
    std::array<JsonArray, kResultColumnCount> results;
    std::vector<std::uint32_t> lines;
    std::vector<std::uint8_t> refusals;
    JsonArray cells;
    JsonBuffer header;
    std::string tableError;
    try {
        CsvReader reader(ReadAsUtf8(ReadMemory(bytes)), std::max<std::size_t>(bytes.size(), 1));
        if (!reader.Next()) {
            throw InputError(name + " is empty: a header row is needed");
        }
        const std::vector<std::string> headerCells(reader.Fields().begin(), reader.Fields().end());
        const std::vector<std::string_view> headerViews(headerCells.begin(), headerCells.end());
        const ReadingColumns readingColumns = FindReadingColumns(headerViews, ',');
        AppendStringArray(header, headerViews);
        RowRater rater;
        RowRating rating;
        while (reader.Next()) {
            rater.RateRow(reader.Fields(), readingColumns, rating);
            lines.push_back(static_cast<std::uint32_t>(reader.Line()));
            refusals.push_back(RefusalCode(rating.refusal));
            AppendStringArray(cells.NextItem(), reader.Fields());
            for (std::size_t i = 0; i < columns.size(); ++i) {
                AppendJsonString(results[i].NextItem(), rating.*columns[i].text);
            }
        }
    } catch (const std::exception& error) {
        // InputError, CsvError or ColumnError: the table is not read at all.
        header = {};
        cells = {};
        lines.clear();
        refusals.clear();
        results = {};
        tableError = std::string("veldra-rate: ") + error.what();
    }
    if (header.Text().empty()) {
        AppendStringArray(header, {});
    }
    val result = val::object();
    result.set("header", val::global("JSON").call<val>("parse", std::string(header.Text())));
    result.set("lines", TypedArrayCopy<std::uint32_t>("Uint32Array", lines));
    result.set("refusals", TypedArrayCopy<std::uint8_t>("Uint8Array", refusals));
    result.set("cells", cells.Text());
    val byName = val::object();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        byName.set(std::string(columns[i].name), results[i].Text());
    }
    result.set("results", byName);
    result.set("tableError", tableError);
    return result;
}

// A table of cells, given as JSON (an array of rows, each an array of
// strings, the header first), written as CSV with veldra-rate's quoting,
// as a Uint8Array; null when the JSON is not such a table.
val CsvOfCells(const std::string& json) {
    const std::optional<CellRows> rows = ReadJsonCells(json);
    if (!rows) {
        return val::null();
    }
    std::string csv;
    BufferedOutput out(csv);
    for (std::size_t r = 0; r < rows->size(); ++r) {
        const std::vector<std::string>& row = (*rows)[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) {
                out.Append(',');
            }
            AppendCsvCell(out, row[c], r == 0 && c == 0);
        }
        out.Append('\n');
    }
    out.Flush();
    return ByteArray(csv);
}

val StringArray(std::span<const std::string_view> texts) {
    val array = val::array();
    for (const std::string_view text : texts) {
        array.call<void>("push", std::string(text));
    }
    return array;
}

std::string KindName(ResultKind kind) {
    switch (kind) {
    case ResultKind::Number:
        return "number";
    case ResultKind::WholeNumber:
        return "wholeNumber";
    case ResultKind::Class:
        return "class";
    case ResultKind::Text:
        return "text";
    }
    return "";
}

// The result columns in their order: { name, kind ("number", "wholeNumber",
// "class" or "text"), title, units, classes (lowest first; empty but for a
// class column) }.
val ResultColumnsValue() {
    val columns = val::array();
    for (const ResultColumn& column : ResultColumns()) {
        val entry = val::object();
        entry.set("name", std::string(column.name));
        entry.set("kind", KindName(column.kind));
        entry.set("title", std::string(column.title));
        entry.set("units", std::string(column.units));
        entry.set("classes", StringArray(column.classes));
        columns.call<void>("push", entry);
    }
    return columns;
}

// Why rows go unrated, in the order of their codes: { code, name, meaning }.
val RefusalKindsValue() {
    val kinds = val::array();
    for (const RefusalKind& kind : RefusalKinds()) {
        val entry = val::object();
        entry.set("code", RefusalCode(kind.refusal));
        entry.set("name", std::string(kind.name));
        entry.set("meaning", std::string(kind.meaning));
        kinds.call<void>("push", entry);
    }
    return kinds;
}

// The reading (0 = temperature ... 4 = rainfall) a header cell names, or
// null: the one matching rule of every front end.
val ReadingNamedValue(const std::string& cell) {
    const std::optional<std::size_t> reading = ReadingNamed(cell);
    return reading ? val(static_cast<int>(*reading)) : val::null();
}

val ReadingColumnNames() {
    return StringArray(kReadingColumnNames);
}

} // namespace

EMSCRIPTEN_BINDINGS(veldra_table) {
    emscripten::function("rateTableBytes", &RateTableBytes);
    emscripten::function("rateRowColumns", &RateRowColumns);
    emscripten::function("csvOfCells", &CsvOfCells);
    emscripten::function("resultColumns", &ResultColumnsValue);
    emscripten::function("refusalKinds", &RefusalKindsValue);
    emscripten::function("readingNamed", &ReadingNamedValue);
    emscripten::function("readingColumnNames", &ReadingColumnNames);
}

} // namespace veldra
