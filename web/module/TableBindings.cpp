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
#include <string>
#include <string_view>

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

void AppendStringArray(std::string& json, std::span<const std::string_view> texts) {
    json += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        json += i == 0 ? "" : ",";
        json += JsonString(texts[i]);
    }
    json += ']';
}

void AppendMember(std::string& json, std::string_view key, std::string_view text) {
    json += ",\"";
    json += key;
    json += "\":";
    json += JsonString(text);
}

// The table read and every row rated, as JSON text:
//   {"header":[...],"rows":[{"line":N,"cells":[...],"readings":[5 texts],
//     "fdi":"","rating":"","dangerClass":"","discomfort":"",
//     "comfortClass":"","error":""},...],"error":""}
// with veldra-rate's message in "error" (and no rows) when the table cannot
// be read: malformed CSV with its line, a header without a reading column.
std::string RateRowsJson(const std::string& bytes, const std::string& name) {
    std::string json = "{\"header\":";
    try {
        CsvReader reader(ReadMemory(bytes), std::max<std::size_t>(bytes.size(), 1));
        if (!reader.Next()) {
            throw InputError(name + " is empty: a header row is needed");
        }
        const std::vector<std::string> headerCells(reader.Fields().begin(), reader.Fields().end());
        const std::vector<std::string_view> header(headerCells.begin(), headerCells.end());
        const ReadingColumns columns(header);
        AppendStringArray(json, header);
        json += ",\"rows\":[";
        RowRater rater;
        RowRating rating;
        bool first = true;
        while (reader.Next()) {
            rater.RateRow(reader.Fields(), columns, rating);
            json += first ? "{\"line\":" : ",{\"line\":";
            first = false;
            json += std::to_string(reader.Line());
            json += ",\"cells\":";
            AppendStringArray(json, reader.Fields());
            json += ",\"readings\":";
            AppendStringArray(json, rating.readings);
            AppendMember(json, "fdi", rating.fdi);
            AppendMember(json, "rating", rating.rating);
            AppendMember(json, "dangerClass", rating.dangerClass);
            AppendMember(json, "discomfort", rating.discomfort);
            AppendMember(json, "comfortClass", rating.comfortClass);
            AppendMember(json, "error", rating.error);
            json += '}';
        }
        json += "],\"error\":\"\"}";
    } catch (const std::exception& error) {
        // InputError, CsvError or ColumnError: the table is not read at all.
        json = "{\"header\":[],\"rows\":[]";
        AppendMember(json, "error", std::string("veldra-rate: ") + error.what());
        json += '}';
    }
    return json;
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
    emscripten::function("rateRowsJson", &RateRowsJson);
    emscripten::function("readingColumnNames", &ReadingColumnNames);
    emscripten::function("resultColumnNames", &ResultColumnNames);
}

} // namespace veldra
