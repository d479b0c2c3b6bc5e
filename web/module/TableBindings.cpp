// The table library for the page: the days view reads and rates its rows
// with it, writes its table as CSV with its quoting, and exports what
// veldra-rate writes; and the tables every front end shares: the result
// columns, the refusal kinds and the reading-column names.
#include "rating/MarkerSurvey.h"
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

// The reading options the page gives, as veldra-rate's options:
//   { delimiter: ",", decimalSeparator: ".", missing: ["-999", ...] }
// Each may be left out (or `options` undefined) for veldra-rate's default.
BufferOptions OptionsFromValue(const val& options) {
    BufferOptions read;
    // The page names its own control in the hint for another separator.
    read.delimiterOption = "the separator ";
    if (options.typeOf().as<std::string>() != "object" || options.isNull()) {
        return read;
    }
    if (const val delimiter = options["delimiter"]; delimiter.isString()) {
        const std::string text = delimiter.as<std::string>();
        if (text.size() == 1) {
            read.delimiter = text[0];
        }
    }
    if (const val separator = options["decimalSeparator"]; separator.isString()) {
        const std::string text = separator.as<std::string>();
        if (text == "." || text == ",") {
            read.decimalSeparator = text;
        }
    }
    if (const val missing = options["missing"]; missing.isArray()) {
        const auto count = missing["length"].as<unsigned>();
        for (unsigned i = 0; i < count; ++i) {
            if (missing[i].isString()) {
                read.missing.push_back(missing[i].as<std::string>());
            }
        }
    }
    return read;
}

// A message for the page: veldra-rate's, without the program's name, which
// a page's user has never heard of.
std::string PageMessage(std::string_view message) {
    constexpr std::string_view kProgram = "veldra-rate: ";
    if (message.starts_with(kProgram)) {
        message.remove_prefix(kProgram.size());
    }
    return std::string(message);
}

val LikelyMarkersValue(std::span<const LikelyMarker> markers) {
    val notes = val::array();
    for (const LikelyMarker& marker : markers) {
        val note = val::object();
        note.set("reading", static_cast<int>(marker.reading));
        note.set("value", marker.value);
        note.set("text", DescribeLikelyMarker(marker));
        notes.call<void>("push", note);
    }
    return notes;
}

// The table in `bytes` (a Uint8Array, ArrayBuffer or string) rated as
// veldra-rate rates it with the same options (OptionsFromValue): { output
// (Uint8Array), status, message (worded for the page), rows, refused }.
// `format` is "csv" or "jsonl"; `name` stands for the input in messages.
val RateTableBytes(const std::string& bytes, const std::string& format, const std::string& name,
                   const val& options) {
    const BufferRating rating =
        RateBuffer(bytes, format == "jsonl" ? OutputFormat::JsonLines : OutputFormat::Csv,
                   OptionsFromValue(options), name);
    val result = val::object();
    result.set("output", ByteArray(rating.output));
    result.set("status", rating.status);
    result.set("message", PageMessage(rating.message));
    result.set("rows", static_cast<double>(rating.rows));
    result.set("refused", static_cast<double>(rating.refused));
    return result;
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

// Options that read a table whose header, read with `delimiter`, names no
// reading: the delimiter that splits the header into reading names, and
// the decimal separator its first rows' readings use (a comma where some
// reading holds one and none a point, as spreadsheets of such regions
// save). Null when no other delimiter helps.
val SuggestedOptions(std::string_view bytes, std::span<const std::string_view> header,
                     char delimiter) {
    const std::optional<char> other = DelimiterNamingReadings(header, delimiter);
    if (!other) {
        return val::null();
    }
    constexpr int kRowsLookedAt = 200;
    int commas = 0;
    int points = 0;
    try {
        CsvReader reader(ReadAsUtf8(ReadMemory(bytes)), std::max<std::size_t>(bytes.size(), 1),
                         *other);
        reader.Next();
        const std::vector<std::string> names(reader.Fields().begin(), reader.Fields().end());
        const ReadingColumns columns(std::vector<std::string_view>(names.begin(), names.end()));
        for (int row = 0; row < kRowsLookedAt && reader.Next(); ++row) {
            for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
                const std::size_t column = columns.IndexOf(reading);
                if (column < reader.Fields().size()) {
                    const std::string_view cell = reader.Fields()[column];
                    commas += cell.find(',') != std::string_view::npos ? 1 : 0;
                    points += cell.find('.') != std::string_view::npos ? 1 : 0;
                }
            }
        }
    } catch (const std::exception&) {
        // What can be read of it still decides; the rest says its own error
        // once opened with the suggestion.
    }
    val suggestion = val::object();
    suggestion.set("delimiter", std::string(1, *other));
    suggestion.set("decimalSeparator", std::string(commas > 0 && points == 0 ? "," : "."));
    return suggestion;
}

void AppendCellArray(JsonBuffer& json, std::span<const std::string_view> texts) {
    json.Append('[');
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i != 0) {
            json.Append(',');
        }
        AppendJsonStringKeepingBytes(json, texts[i]);
    }
    json.Append(']');
}

// The readings a rated row shows other than as typed (the days and rainfall
// substitutions), as [[reading, text], ...]; "[]" for most rows.
void AppendSubstitutions(JsonBuffer& json, std::span<const std::string_view> fields,
                         const ReadingColumns& columns, const RowRating& rating) {
    json.Append('[');
    bool first = true;
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        const std::size_t column = columns.IndexOf(reading);
        if (!rating.Rated() || column >= fields.size() ||
            fields[column] == rating.readings[reading]) {
            continue;
        }
        json.Append(first ? std::string_view("[") : std::string_view(",["));
        json.Append(static_cast<char>('0' + reading));
        json.Append(',');
        AppendJsonString(json, rating.readings[reading]);
        json.Append(']');
        first = false;
    }
    json.Append(']');
}

// The table read with the reading options and every row rated, column by
// column, for the days view:
//   { header: [...], lines: Uint32Array, refusals: Uint8Array,
//     cells: "[[...],...]", substitutions: "[[[3,\"10\"]],...]",
//     results: { fdi: "[...]", rating: "[...]", ... }, likelyMarkers: [...],
//     tableError, suggested }
// `results` has one JSON array of strings for each result column, under
// its name; `cells` one array a row, each byte that is not UTF-8 kept as a
// lone surrogate (AppendJsonStringKeepingBytes), so that csvOfCells gives
// it back. `refusals` holds each row's refusal code; `substitutions` the
// readings a rated row shows other than as typed. `likelyMarkers` are the
// columns that seem to mark missing readings with a number the options do
// not name: { reading, value, text }. When the table cannot be read,
// `tableError` holds the message (malformed CSV with its line, a header
// without a reading column) and there are no rows; `suggested` is then the
// options that read its header, when other ones do ({ delimiter,
// decimalSeparator }), or null.
val RateRowColumns(const std::string& bytes, const std::string& name, const val& optionsValue) {
    const BufferOptions options = OptionsFromValue(optionsValue);
    const std::span<const ResultColumn, kResultColumnCount> columns = ResultColumns();
    std::array<JsonArray, kResultColumnCount> results;
    std::vector<std::uint32_t> lines;
    std::vector<std::uint8_t> refusals;
    JsonArray cells;
    JsonArray substitutions;
    JsonBuffer header;
    std::string tableError;
    val suggested = val::null();
    std::vector<LikelyMarker> likelyMarkers;
    try {
        CsvReader reader(ReadAsUtf8(ReadMemory(bytes)), std::max<std::size_t>(bytes.size(), 1),
                         options.delimiter);
        if (!reader.Next()) {
            throw InputError(name + " is empty: a header row is needed");
        }
        const std::vector<std::string> headerCells(reader.Fields().begin(), reader.Fields().end());
        const std::vector<std::string_view> headerViews(headerCells.begin(), headerCells.end());
        suggested = SuggestedOptions(bytes, headerViews, options.delimiter);
        const ReadingColumns readingColumns =
            FindReadingColumns(headerViews, options.delimiter, options.delimiterOption);
        AppendCellArray(header, headerViews);
        RowRater rater(options.decimalSeparator, options.missing);
        RowRating rating;
        MarkerSurvey survey(options.decimalSeparator);
        while (reader.Next()) {
            rater.RateRow(reader.Fields(), readingColumns, rating, &survey);
            lines.push_back(static_cast<std::uint32_t>(reader.Line()));
            refusals.push_back(RefusalCode(rating.refusal));
            AppendCellArray(cells.NextItem(), reader.Fields());
            AppendSubstitutions(substitutions.NextItem(), reader.Fields(), readingColumns, rating);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                AppendJsonString(results[i].NextItem(), rating.*columns[i].text);
            }
        }
        likelyMarkers = survey.Findings(rater.Missing());
    } catch (const std::exception& error) {
        // InputError, CsvError or ColumnError: the table is not read at all.
        header = {};
        cells = {};
        substitutions = {};
        lines.clear();
        refusals.clear();
        results = {};
        likelyMarkers.clear();
        tableError = error.what();
    }
    if (tableError.empty()) {
        suggested = val::null();
    }
    if (header.Text().empty()) {
        AppendCellArray(header, {});
    }
    val result = val::object();
    result.set("header", val::global("JSON").call<val>("parse", std::string(header.Text())));
    result.set("lines", TypedArrayCopy<std::uint32_t>("Uint32Array", lines));
    result.set("refusals", TypedArrayCopy<std::uint8_t>("Uint8Array", refusals));
    result.set("cells", cells.Text());
    result.set("substitutions", substitutions.Text());
    val byName = val::object();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        byName.set(std::string(columns[i].name), results[i].Text());
    }
    result.set("results", byName);
    result.set("likelyMarkers", LikelyMarkersValue(likelyMarkers));
    result.set("tableError", tableError);
    result.set("suggested", suggested);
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
