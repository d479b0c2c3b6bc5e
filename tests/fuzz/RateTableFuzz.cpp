// Reads arbitrary bytes as a table the way veldra-rate does, then writes
// what it read as CSV and as JSON Lines.
//
// Input: five bytes of settings, then the table. Byte 0 picks the reader's
// first block (4 to 67 bytes, so that records outgrow it), byte 1 the
// largest chunk one read hands over (1 to 64 bytes), byte 2 the output
// buffer (16 to 271 bytes), byte 3 starts the pseudo-random run of chunk
// sizes, and the bits of byte 4 the missing-value markers (none when 0):
// some of a fixed few, and the first cell of the table's second record.
//
// Checks:
//  1. Read in those chunks, the table gives the same records (cells, lines,
//     plain text) and ends the same way (at the end, or with the same error)
//     as read whole in one block.
//  2. The records are rated as veldra-rate rates them, the first as the
//     header (after the five reading names when it lacks them) and written
//     as CSV: reading that back gives exactly the cells written.
//  3. Written as JSON Lines, every line is one JSON object (RFC 8259, UTF-8)
//     with distinct keys, one for each cell and result, whose values are
//     the cells as a JSON reader gets them back.
//  4. With markers, a row whose reading matches one (the same trimmed text,
//     or texts that convert to the same value) is refused naming the first
//     such reading; any other row is rated as without markers.
//  5. Rated by RateTable with three jobs, in blocks of 1 to 64 bytes (byte
//     0) from reads in those chunks, the input pausing between some, the
//     table comes out byte for byte as with one job, with the same messages
//     and exit status; byte 2 picks CSV or JSON Lines. When byte 3 is odd,
//     reading fails part-way (at byte 3 / 256 of the table), and the
//     input does not pause.
//  6. A rater that remembers the conversions of the rows before rates
//     every row as the steps do when they convert each text.

#include "cli/RateTable.h"
#include "platform/ConversionError.h"
#include "platform/DoubleToText.h"
#include "platform/TextToFloat.h"
#include "rating/CalculationOutcome.h"
#include "rating/ReadingColumns.h"
#include "rating/Refusal.h"
#include "rating/ResultColumns.h"
#include "rating/RowRater.h"
#include "table/BufferedOutput.h"
#include "table/CsvReader.h"
#include "table/CsvRowWriter.h"
#include "table/JsonLinesRowWriter.h"
#include "table/JsonText.h"
#include "tests/fuzz/FuzzCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace veldra::fuzz {
namespace {

struct Record {
    std::uint64_t line = 0;
    std::uint64_t endLine = 0;
    std::vector<std::string> cells;
    std::string plainText;
    friend bool operator==(const Record&, const Record&) = default;
};

struct Reading {
    std::vector<Record> records;
    std::string end; // empty at the end of the input, else the error
};

Reading ReadAll(CsvReader& reader) {
    Reading reading;
    try {
        while (reader.Next()) {
            Record record{reader.Line(),
                          reader.EndLine(),
                          {reader.Fields().begin(), reader.Fields().end()},
                          std::string(reader.PlainText())};
            Check(record.line <= record.endLine, "a record ends before it starts");
            if (!record.plainText.empty()) {
                std::string joined = record.cells.front();
                for (std::size_t i = 1; i < record.cells.size(); ++i) {
                    joined += ',';
                    joined += record.cells[i];
                }
                Check(joined == record.plainText, "plain text is not the cells joined",
                      record.plainText);
            }
            reading.records.push_back(std::move(record));
        }
    } catch (const CsvError& error) {
        reading.end = error.what();
    }
    return reading;
}

// Gives `text` in one read.
ByteSource Whole(std::string_view text) {
    return [text](char* into, std::size_t size) mutable {
        const std::size_t n = std::min(size, text.size());
        std::memcpy(into, text.data(), n);
        text.remove_prefix(n);
        return n;
    };
}

// Gives `text` in chunks of 1 to `largest` bytes.
ByteSource Chunks(std::string_view text, std::size_t largest, std::uint32_t start) {
    return [text, largest, random = std::minstd_rand(start + 1)](char* into,
                                                                 std::size_t size) mutable {
        const std::size_t chunk = std::uniform_int_distribution<std::size_t>(1, largest)(random);
        const std::size_t n = std::min({size, chunk, text.size()});
        std::memcpy(into, text.data(), n);
        text.remove_prefix(n);
        return n;
    };
}

// Gives `text` as Whole does, then fails where it is cut at `failAt`.
ByteSource FailingAt(std::string_view text, std::size_t failAt) {
    return [text = text.substr(0, failAt), cut = failAt < text.size()](char* into,
                                                                       std::size_t size) mutable {
        if (text.empty() && cut) {
            throw InputError("cannot read 'table.csv': Input/output error");
        }
        const std::size_t n = std::min(size, text.size());
        std::memcpy(into, text.data(), n);
        text.remove_prefix(n);
        return n;
    };
}

// An in-memory file the writers write to, emptied for each input.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("rate-table-fuzz", 0)) { Check(fd_ >= 0, "memfd_create"); }
    int Descriptor() const { return fd_; }
    void Empty() {
        Check(::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0, "cannot empty");
    }
    std::string Contents() const {
        std::string text(static_cast<std::size_t>(::lseek(fd_, 0, SEEK_END)), '\0');
        Check(::pread(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()),
              "cannot read back");
        return text;
    }

private:
    int fd_;
};

std::vector<std::string> ResultNames() {
    std::vector<std::string> names;
    for (const veldra::ResultColumn& column : veldra::ResultColumns()) {
        names.emplace_back(column.name);
    }
    return names;
}

// What a writer is given for one row, and the cells it must come out as.
struct Row {
    std::vector<std::string> cells;
    std::string plainText;
    std::vector<std::string> written; // the row's cells as shown, then the results
    bool rated = false;
};

// Collects the top-level values of one JSON object and checks that its keys,
// and those of anything inside it, differ.
class ObjectCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::optional<std::string>> values; // nullopt for null

    bool null() override { return Value(std::nullopt); }
    bool boolean(bool) override { return Value("bool"); }
    bool number_integer(number_integer_t n) override { return Value(std::to_string(n)); }
    bool number_unsigned(number_unsigned_t n) override { return Value(std::to_string(n)); }
    bool number_float(number_float_t, const string_t& text) override { return Value(text); }
    bool string(string_t& text) override { return Value(text); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        ++objects_;
        keys_.emplace_back();
        return Value("object");
    }
    bool key(string_t& key) override {
        Check(keys_.back().insert(key).second, "a key repeated in a JSON object", key);
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        Fail("a line is not JSON", error.what());
    }
    std::size_t Objects() const { return objects_; }

private:
    bool Value(std::optional<std::string> value) {
        if (keys_.size() == 1 && objects_ == 1) {
            values.push_back(std::move(value));
        }
        return true;
    }
    std::vector<std::set<std::string>> keys_;
    std::size_t objects_ = 0;
};

void CheckCsv(MemoryFile& file, std::size_t capacity, const ReadingColumns& columns,
              const std::vector<std::string>& header, const std::vector<Row>& rows,
              const std::vector<std::string>& markers) {
    file.Empty();
    {
        BufferedOutput out(file.Descriptor(), "csv", capacity);
        CsvRowWriter writer(out, columns);
        const std::vector<std::string_view> names(header.begin(), header.end());
        writer.WriteHeader(names);
        RowRater rater(".", markers);
        RowRating rating;
        for (const Row& row : rows) {
            const std::vector<std::string_view> cells(row.cells.begin(), row.cells.end());
            rater.RateRow(cells, columns, rating);
            writer.WriteRow(cells, row.plainText, rating);
        }
        out.Flush();
    }
    const std::string text = file.Contents();
    CsvReader reader(Whole(text), text.size() + 1);
    const Reading back = ReadAll(reader);
    Check(back.end.empty(), "the CSV written does not read back", back.end);
    Check(back.records.size() == rows.size() + 1, "the CSV written has another number of rows");
    std::vector<std::string> headerWritten = header;
    for (const std::string& name : ResultNames()) {
        headerWritten.push_back(name);
    }
    Check(back.records[0].cells == headerWritten, "the header reads back otherwise");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Check(back.records[i + 1].cells == rows[i].written, "a row reads back otherwise",
              text.substr(0, 200));
    }
}

void CheckJsonLines(MemoryFile& file, std::size_t capacity, const ReadingColumns& columns,
                    const std::vector<std::string>& header, const std::vector<Row>& rows,
                    const std::vector<std::string>& markers) {
    file.Empty();
    {
        BufferedOutput out(file.Descriptor(), "jsonl", capacity);
        JsonLinesRowWriter writer(out, columns);
        const std::vector<std::string_view> names(header.begin(), header.end());
        try {
            writer.WriteHeader(names);
        } catch (const ColumnError&) {
            // Names that are alike once written, or a result's name: refused.
            std::set<std::string> keys;
            for (const std::string& name : header) {
                keys.insert(TextAsWritten(name));
            }
            for (const std::string& name : ResultNames()) {
                keys.insert(name);
            }
            Check(keys.size() < header.size() + ResultNames().size(), "distinct JSON keys refused");
            return;
        }
        RowRater rater(".", markers);
        RowRating rating;
        for (const Row& row : rows) {
            const std::vector<std::string_view> cells(row.cells.begin(), row.cells.end());
            rater.RateRow(cells, columns, rating);
            writer.WriteRow(cells, row.plainText, rating);
        }
        out.Flush();
    }
    const std::string text = file.Contents();
    std::string_view rest = text;
    for (const Row& row : rows) {
        const std::size_t lineEnd = rest.find('\n');
        Check(lineEnd != std::string_view::npos, "a JSON line is missing");
        const std::string line(rest.substr(0, lineEnd));
        rest.remove_prefix(lineEnd + 1);
        ObjectCheck check;
        Check(nlohmann::json::sax_parse(line, &check), "a line is not JSON", line);
        Check(check.Objects() == 1 && line.front() == '{', "a line is not one object", line);
        Check(check.values.size() == row.written.size() + 1, "a line has another number of keys",
              line);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            Check(check.values[i + 1] == TextAsWritten(row.written[i]),
                  "a cell reads back otherwise", line);
        }
        const std::optional<std::string>& error = check.values.back();
        Check(row.rated ? !error.has_value() : error == TextAsWritten(row.written.back()),
              "the error reads back otherwise", line);
    }
    Check(rest.empty(), "more JSON lines than rows");
}

// The cells a row must come out as: its own, with the readings shown as
// the rating shows them, then the results.
Row MakeRow(std::vector<std::string> cells, std::string plainText, const ReadingColumns& columns,
            RowRater& rater) {
    Row row{std::move(cells), std::move(plainText), {}, false};
    const std::vector<std::string_view> views(row.cells.begin(), row.cells.end());
    RowRating rating;
    rater.RateRow(views, columns, rating);
    row.rated = rating.Rated();
    for (std::size_t column = 0; column < views.size(); ++column) {
        const std::optional<std::size_t> reading =
            column < columns.ColumnCount() ? columns.ReadingAt(column) : std::nullopt;
        row.written.emplace_back(reading ? rating.readings[*reading] : views[column]);
    }
    for (const std::string_view result : {rating.fdi, rating.rating, rating.dangerClass,
                                          rating.discomfort, rating.comfortClass, rating.error}) {
        row.written.emplace_back(result);
    }
    return row;
}

// Check 4, the rule written out again: a number marker matches texts of
// its value, any other marker the text without surrounding spaces.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<Extended> ValueOf(std::string_view text) {
    try {
        return TextToFloat(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

bool IsMarked(std::string_view reading, const std::vector<std::string>& markers) {
    const std::optional<Extended> value = ValueOf(reading);
    for (const std::string& marker : markers) {
        const std::optional<Extended> markerValue = ValueOf(marker);
        if (markerValue ? value && *value == *markerValue : Trimmed(reading) == Trimmed(marker)) {
            return true;
        }
    }
    return false;
}

void CheckMarkers(std::span<const std::string_view> cells, const ReadingColumns& columns,
                  const std::vector<std::string>& markers) {
    if (markers.empty() || cells.size() != columns.ColumnCount()) {
        return;
    }
    RowRater plain;
    RowRater marked(".", markers);
    RowRating expected;
    RowRating got;
    plain.RateRow(cells, columns, expected);
    marked.RateRow(cells, columns, got);
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        if (IsMarked(cells[columns.IndexOf(reading)], markers)) {
            Check(got.refusal == Refusal::Missing && got.error == MissingReadingMessage(reading),
                  "a marked reading is not the one refused", std::string(got.error));
            return;
        }
    }
    Check(got.refusal == expected.refusal && got.error == expected.error &&
              got.fdi == expected.fdi && got.rating == expected.rating &&
              got.discomfort == expected.discomfort && got.readings == expected.readings,
          "a row without a marked reading is rated otherwise", std::string(got.error));
}

// Check 6: a rater that has rated the rows before, and remembers their
// conversions, rates each row as the steps do converting every text.
void CheckRemembered(std::span<const std::string_view> cells, const ReadingColumns& columns,
                     RowRater& remembering) {
    if (cells.size() != columns.ColumnCount()) {
        return;
    }
    ReadingTexts texts{};
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        texts[reading] = cells[columns.IndexOf(reading)];
    }
    RowRating got;
    remembering.Rate(texts, got);
    const CalculationOutcome plain = CalculateOutcome(texts, ".");
    if (!plain.Completed()) {
        Check(!got.Rated() && got.error == WhyRefused(plain).message,
              "a remembered conversion refuses otherwise", std::string(got.error));
        return;
    }
    DoubleTextBuffer fdi{};
    Check(got.Rated() && got.fdi == DoubleToText(*plain.unroundedIndex, fdi) &&
              got.rating == std::to_string(*plain.rating) &&
              got.discomfort == std::to_string(*plain.discomfortIndex),
          "a remembered conversion rates otherwise", std::string(got.fdi));
}

struct RunResult {
    int status = 0;
    std::string out;
    std::string err;
};

RunResult RunRateTable(const RateOptions& options, ByteSource source, MemoryFile& file,
                       std::function<bool()> inputReady) {
    file.Empty();
    char* messages = nullptr;
    std::size_t length = 0;
    std::FILE* diagnostics = ::open_memstream(&messages, &length);
    Check(diagnostics != nullptr, "open_memstream");
    RunResult result;
    result.status = RateTable(options, std::move(source), file.Descriptor(), diagnostics,
                              std::move(inputReady));
    std::fclose(diagnostics);
    result.err.assign(messages, length);
    std::free(messages);
    result.out = file.Contents();
    return result;
}

// Check 5: three jobs write what one job writes, and say the same notes.
void CheckJobs(std::string_view text, const std::uint8_t* settings, MemoryFile& file,
               const std::vector<std::string>& markers) {
    RateOptions options;
    options.input = "table.csv";
    options.missing = markers;
    options.format = settings[2] % 2 == 0 ? OutputFormat::Csv : OutputFormat::JsonLines;
    const std::size_t failAt = settings[3] % 2 == 1 ? text.size() * settings[3] / 256 : text.size();
    const RunResult one = RunRateTable(options, FailingAt(text, failAt), file, {});

    options.jobs = 3;
    options.blockSize = 1 + settings[0] % 64;
    ByteSource chunks = Chunks(text.substr(0, failAt), 1 + settings[1] % 64, settings[3]);
    const bool fails = failAt < text.size();
    ByteSource source = [chunks, fails](char* into, std::size_t size) mutable {
        const std::size_t got = chunks(into, size);
        if (got == 0 && fails) {
            throw InputError("cannot read 'table.csv': Input/output error");
        }
        return got;
    };
    // Where reading fails, what one job reads before the failure depends on
    // how the input arrived, so the input does not pause then.
    std::minstd_rand pauses(settings[1]);
    std::function<bool()> inputReady;
    if (!fails) {
        inputReady = [&pauses] { return pauses() % 3 != 0; };
    }
    const RunResult three = RunRateTable(options, std::move(source), file, inputReady);
    Check(three.status == one.status, "three jobs exit otherwise than one", three.err);
    Check(three.err == one.err, "three jobs say otherwise than one", three.err + one.err);
    Check(three.out == one.out, "three jobs write otherwise than one", three.out.substr(0, 300));
}

} // namespace
} // namespace veldra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veldra;
    using namespace veldra::fuzz;
    if (size < 5) {
        return 0;
    }
    const std::size_t block = 4 + data[0] % 64;
    const std::size_t largestChunk = 1 + data[1] % 64;
    const std::size_t capacity = 16 + data[2];
    const std::uint32_t chunkStart = data[3];
    const std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);

    CsvReader whole(Whole(text), text.size() + 1);
    const Reading expected = ReadAll(whole);

    std::vector<std::string> markers;
    static const char* const kMarkers[] = {"-999", "NA", "", " 30 ", "2e1", "-9.99e2", "n/a"};
    for (std::size_t bit = 0; bit < std::size(kMarkers); ++bit) {
        if (data[4] >> bit & 1) {
            markers.emplace_back(kMarkers[bit]);
        }
    }
    if (data[4] & 0x80 && expected.records.size() > 1 && !expected.records[1].cells.empty()) {
        markers.push_back(expected.records[1].cells.front());
    }

    static MemoryFile file;
    CheckJobs(text, data, file, markers);
    CsvReader chunked(Chunks(text, largestChunk, chunkStart), block);
    const Reading got = ReadAll(chunked);
    Check(got.end == expected.end, "read in chunks, the table ends otherwise", got.end);
    Check(got.records == expected.records, "read in chunks, the records differ");

    if (expected.records.empty()) {
        return 0;
    }
    // The first record as the header; without the readings, their names
    // come first, and every row starts with readings.
    std::vector<std::string> header = expected.records.front().cells;
    std::vector<std::string> rowStart;
    std::optional<ReadingColumns> columns;
    try {
        const std::vector<std::string_view> names(header.begin(), header.end());
        columns.emplace(names);
    } catch (const ColumnError&) {
        header.insert(header.begin(), kReadingColumnNames.begin(), kReadingColumnNames.end());
        rowStart = {"30", "20", "20", "3", "5"};
        try {
            const std::vector<std::string_view> names(header.begin(), header.end());
            columns.emplace(names);
        } catch (const ColumnError&) {
            return 0; // a reading named twice
        }
    }
    RowRater rater(".", markers);
    RowRater remembering;
    std::vector<Row> rows;
    for (std::size_t i = 1; i < expected.records.size(); ++i) {
        const Record& record = expected.records[i];
        std::vector<std::string> cells = rowStart;
        cells.insert(cells.end(), record.cells.begin(), record.cells.end());
        const std::vector<std::string_view> views(cells.begin(), cells.end());
        CheckMarkers(views, *columns, markers);
        CheckRemembered(views, *columns, remembering);
        rows.push_back(
            MakeRow(std::move(cells), rowStart.empty() ? record.plainText : "", *columns, rater));
    }
    CheckCsv(file, capacity, *columns, header, rows, markers);
    CheckJsonLines(file, capacity, *columns, header, rows, markers);
    return 0;
}
