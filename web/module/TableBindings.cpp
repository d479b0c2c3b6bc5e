// veldra-rate's table reader, rater and writers for the page: the days
// view rates its rows with them and exports what veldra-rate writes.
#include "CsvReader.h"
#include "JsonText.h"
#include "RateBuffer.h"
#include "ReadingColumns.h"
#include "RowRater.h"
#include "RowWriter.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

namespace {

using emscripten::val;

// The table in `bytes` (a Uint8Array, ArrayBuffer or string) rated as
// veldra-rate rates it: { output (Uint8Array), status, message, rows,
// refused }. `format` is "csv" or "jsonl"; `name` stands for the input in
// messages.
val RateTableBytes(const std::string& bytes, const std::string& format, const std::string& name) {
    const BufferRating rating =
        RateBuffer(bytes, format == "jsonl" ? OutputFormat::JsonLines : OutputFormat::Csv, name);
    val result = val::object();
    result.set("output", val::global("Uint8Array")
                             .new_(emscripten::typed_memory_view(
                                 rating.output.size(),
                                 reinterpret_cast<const unsigned char*>(rating.output.data())))
                             .call<val>("slice"));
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

// One result of every row, as a JSON array of strings.
struct ResultColumn {
    std::string_view RowRating::*text;
    JsonArray json;
};

// The table read and every row rated, column by column, for the days view:
//   { header: [...], lines: Uint32Array, cells: "[[...],...]",
//     rating, dangerClass, discomfort, comfortClass, error: "[...]" }
// the texts as JSON arrays of strings (one array a result, one a row for
// the cells), which the page reads far faster than an object a row. When
// the table cannot be read, `tableError` holds veldra-rate's message
// (malformed CSV with its line, a header without a reading column) and
// there are no rows.
val RateRowColumns(const std::string& bytes, const std::string& name) {
    val result = val::object();
    std::vector<std::uint32_t> lines;
    JsonArray cells;
    ResultColumn columns[] = {{&RowRating::rating, {}},
                              {&RowRating::dangerClass, {}},
                              {&RowRating::discomfort, {}},
                              {&RowRating::comfortClass, {}},
                              {&RowRating::error, {}}};
    JsonBuffer header;
    std::string tableError;
    try {
        CsvReader reader(ReadMemory(bytes), std::max<std::size_t>(bytes.size(), 1));
        if (!reader.Next()) {
            throw InputError(name + " is empty: a header row is needed");
        }
        const std::vector<std::string> headerCells(reader.Fields().begin(), reader.Fields().end());
        const std::vector<std::string_view> headerViews(headerCells.begin(), headerCells.end());
        const ReadingColumns readingColumns(headerViews);
        AppendStringArray(header, headerViews);
        RowRater rater;
        RowRating rating;
        while (reader.Next()) {
            rater.RateRow(reader.Fields(), readingColumns, rating);
            lines.push_back(static_cast<std::uint32_t>(reader.Line()));
            AppendStringArray(cells.NextItem(), reader.Fields());
            for (ResultColumn& column : columns) {
                AppendJsonString(column.json.NextItem(), rating.*column.text);
            }
        }
    } catch (const std::exception& error) {
        // InputError, CsvError or ColumnError: the table is not read at all.
        header = {};
        cells = {};
        lines.clear();
        for (ResultColumn& column : columns) {
            column.json = {};
        }
        tableError = std::string("veldra-rate: ") + error.what();
    }
    if (header.Text().empty()) {
        AppendStringArray(header, {});
    }
    result.set("header", val::global("JSON").call<val>("parse", std::string(header.Text())));
    result.set("lines", val::global("Uint32Array")
                            .new_(emscripten::typed_memory_view(lines.size(), lines.data()))
                            .call<val>("slice"));
    result.set("cells", cells.Text());
    static constexpr const char* kNames[] = {"rating", "dangerClass", "discomfort", "comfortClass",
                                             "error"};
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        result.set(kNames[i], columns[i].json.Text());
    }
    result.set("tableError", tableError);
    return result;
}

val ReadingColumnNames() {
    val names = val::array();
    for (const std::string_view name : kReadingColumnNames) {
        names.call<void>("push", std::string(name));
    }
    return names;
}

val ResultColumnNames() {
    val names = val::array();
    for (const std::string_view name : kResultColumnNames) {
        names.call<void>("push", std::string(name));
    }
    return names;
}

} // namespace

EMSCRIPTEN_BINDINGS(veldra_table) {
    emscripten::function("rateTableBytes", &RateTableBytes);
    emscripten::function("rateRowColumns", &RateRowColumns);
    emscripten::function("readingColumnNames", &ReadingColumnNames);
    emscripten::function("resultColumnNames", &ResultColumnNames);
}

} // namespace veldra
