#include "table/CsvReader.h"
#include "tests/cli/TestTables.h"
#include "tests/cli/TrickleSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace veldra {
namespace {

struct Record {
    std::uint64_t line;
    std::vector<std::string> fields;
    friend bool operator==(const Record&, const Record&) = default;
};

std::ostream& operator<<(std::ostream& out, const Record& record) {
    out << "line " << record.line << ":";
    for (const std::string& field : record.fields) {
        out << " [" << field << "]";
    }
    return out;
}

// The input as a file descriptor, read from its start.
class InputText {
public:
    explicit InputText(const std::string& text) : file_(std::tmpfile(), &std::fclose) {
        std::fwrite(text.data(), 1, text.size(), file_.get());
        std::fflush(file_.get());
        ::lseek(Descriptor(), 0, SEEK_SET);
    }
    int Descriptor() const { return ::fileno(file_.get()); }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

std::vector<Record> ReadAll(const std::string& text,
                            std::size_t blockSize = CsvReader::kDefaultBlockSize) {
    InputText input(text);
    CsvReader reader(input.Descriptor(), "test input", blockSize);
    std::vector<Record> records;
    while (reader.Next()) {
        records.push_back({reader.Line(), {reader.Fields().begin(), reader.Fields().end()}});
    }
    return records;
}

// The same, read where the text lies in memory. The bytes the reader may
// load past the end are quotes, delimiters and line breaks, which must not
// count.
std::vector<Record> ReadInPlace(const std::string& text) {
    std::vector<char> bytes(text.begin(), text.end());
    bytes.resize(text.size() + CsvReader::kReadPastEnd, '"');
    for (std::size_t i = text.size(); i < bytes.size(); i += 3) {
        bytes[i] = i % 2 == 0 ? ',' : '\n';
    }
    CsvReader reader(std::span<char>(bytes.data(), text.size()), ',');
    std::vector<Record> records;
    while (reader.Next()) {
        records.push_back({reader.Line(), {reader.Fields().begin(), reader.Fields().end()}});
    }
    return records;
}

// Every block size from the smallest up, so that records, quotes, doubled
// quotes and CRLF pairs are cut at every possible place.
constexpr std::size_t kSmallestBlock = 4;

TEST(CsvReader, ReadsQuotingAndLineEndsAtEveryBlockBoundary) {
    const std::string text = TestTable("quoting-and-line-ends.csv");
    const std::vector<Record> expected{
        {1, {"date", "station", "note"}},
        {2, {"2024-01-01", "Hill, North", "plain"}},
        {3, {"2024-01-02", "say \"hi\"", "two\nlines"}},
        {5, {"", "", "\""}},
        {6, {"last", "cr\r\nlf", "no line end"}},
    };
    EXPECT_EQ(ReadAll(text), expected);
    EXPECT_EQ(ReadInPlace(text), expected);
    for (std::size_t block = kSmallestBlock; block <= text.size() + 1; ++block) {
        EXPECT_EQ(ReadAll(text, block), expected) << "block of " << block;
    }
}

TEST(CsvReader, EmptyLinesAreSkippedAndCounted) {
    const std::string text = TestTable("empty-lines.csv");
    const std::vector<Record> expected{{2, {"a", "b"}}, {5, {"1", "2"}}};
    for (std::size_t block : {kSmallestBlock, std::size_t{5}, CsvReader::kDefaultBlockSize}) {
        EXPECT_EQ(ReadAll(text, block), expected) << "block of " << block;
    }
}

TEST(CsvReader, EdgesOfRecords) {
    const struct {
        std::string text;
        std::vector<Record> records;
    } cases[] = {
        {"", {}},
        {"a", {{1, {"a"}}}},
        {"a,", {{1, {"a", ""}}}},
        {"a,\n", {{1, {"a", ""}}}},
        {",\r\n", {{1, {"", ""}}}},
        {"\"a\"", {{1, {"a"}}}},
        {"\"a\"\r\n\"b\"\r", {{1, {"a"}}, {2, {"b"}}}},
        // A carriage return alone ends a line too, as in old Mac files.
        {"a\rb,c\n", {{1, {"a"}}, {2, {"b", "c"}}}},
        // Spaces are data, inside quotes and out.
        {" a , b ,\" c \"\n", {{1, {" a ", " b ", " c "}}}},
        // The byte order mark some programs write before the header.
        {"\xEF\xBB\xBFtemperature,x\n", {{1, {"temperature", "x"}}}},
        {"\xEF\xBB", {{1, {"\xEF\xBB"}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAll(c.text, kSmallestBlock), c.records) << "'" << c.text << "'";
        EXPECT_EQ(ReadAll(c.text), c.records) << "'" << c.text << "'";
        EXPECT_EQ(ReadInPlace(c.text), c.records) << "in place: '" << c.text << "'";
    }
}

TEST(CsvReader, PlainTextIsTheRecordWhenNoFieldNeedsQuotes) {
    const struct {
        std::string text;
        std::vector<std::string> plainTexts; // one per record
    } cases[] = {
        {"a,b\n", {"a,b"}},
        {"a,b\r\nc\r\n", {"a,b", "c"}},
        {"a,b", {"a,b"}},
        {"a,b\r", {"a,b"}},
        {",,\n", {",,"}},
        {"station one,2024-01-01T00:00,16.8,58\n", {"station one,2024-01-01T00:00,16.8,58"}},
        // Quoted fields, and carriage returns inside a field, near the start
        // of the line and past its first eight bytes.
        {"\"a\",b\n", {""}},
        {"abcdefghij,\"k\"\nl\n", {"", "l"}},
        {"a\rb,c\n", {"a", "b,c"}},
        {"abcdefghijk\rl,m\n", {"abcdefghijk", "l,m"}},
        {"\"a\rb\",c\rd\n", {"", "d"}},
        {"x\n\"two\nlines\"\ny\n", {"x", "", "y"}},
    };
    for (const auto& c : cases) {
        for (std::size_t block : {kSmallestBlock, CsvReader::kDefaultBlockSize}) {
            InputText input(c.text);
            CsvReader reader(input.Descriptor(), "test input", block);
            std::vector<std::string> plainTexts;
            while (reader.Next()) {
                const std::string_view plain = reader.PlainText();
                plainTexts.emplace_back(plain);
                if (plain.empty()) {
                    continue;
                }
                std::string joined(reader.Fields().front());
                for (std::size_t i = 1; i < reader.Fields().size(); ++i) {
                    joined += ',';
                    joined += reader.Fields()[i];
                }
                EXPECT_EQ(joined, plain) << "'" << c.text << "'";
            }
            // A small block cuts lines; a plain record may then come
            // without its text.
            if (block == CsvReader::kDefaultBlockSize) {
                EXPECT_EQ(plainTexts, c.plainTexts) << "'" << c.text << "'";
            } else {
                EXPECT_EQ(plainTexts.size(), c.plainTexts.size()) << "'" << c.text << "'";
            }
        }
    }
}

// Old Mac files, and some loggers and spreadsheet exports, end their lines
// with a carriage return alone; inside quotes it stays data.
TEST(CsvReader, ABareCarriageReturnEndsALine) {
    const std::string text = TestTable("cr-line-ends-quoted-cr.csv");
    const std::vector<Record> expected{
        {1, {"temperature", "humidity", "station"}},
        {2, {"30", "20", "Vale"}},
        {4, {"31", "2\r0", "Hill\r\nNorth"}},
        {7, {"32", "20", ""}},
        {9, {"33", "20", "end"}},
    };
    EXPECT_EQ(ReadAll(text), expected);
    EXPECT_EQ(ReadInPlace(text), expected);
    for (std::size_t block = kSmallestBlock; block <= text.size() + 1; ++block) {
        EXPECT_EQ(ReadAll(text, block), expected) << "block of " << block;
    }
}

std::vector<Record> ReadAll(CsvReader& reader) {
    std::vector<Record> records;
    while (reader.Next()) {
        records.push_back({reader.Line(), {reader.Fields().begin(), reader.Fields().end()}});
    }
    return records;
}

TEST(CsvReader, InputInSmallChunksGivesTheSameRecords) {
    // CRLF, LF and CR alone, inside quotes and out.
    const std::string text = TestTable("mixed-line-ends.csv");
    const std::vector<Record> whole = ReadAll(text);
    ASSERT_EQ(whole.size(), 5u);
    for (const std::size_t chunk : {1, 2, 3, 7}) {
        for (const std::size_t block : {kSmallestBlock, std::size_t{9}, std::size_t{1} << 20}) {
            CsvReader reader(Trickle(text, chunk), block);
            EXPECT_EQ(ReadAll(reader), whole) << "chunks of " << chunk << ", block of " << block;
        }
    }
}

// Spreadsheets where "," is the decimal separator separate cells with ";":
// then a comma is data, quoted or not, and a semicolon only inside quotes.
// The SIMD scan and the quoted-record parse both split on the delimiter.
TEST(CsvReader, AnotherDelimiterSplitsCellsAndACommaIsData) {
    const std::string text = TestTable("semicolon-quoted-cells.csv");
    const std::vector<Record> expected{
        {1, {"station", "temperature", "note"}},
        {2, {"Vale", "20,5", "plain, with a comma"}},
        {3, {"Hill; North", "30,0", "say \"hi\""}},
        {4, {"long station name past sixteen bytes", "1,25", "", ""}},
        {5, {"tab\there", "-", "end"}},
    };
    for (std::size_t block = kSmallestBlock; block <= text.size() + 1; ++block) {
        CsvReader reader(Trickle(text, text.size()), block, ';');
        std::vector<Record> records;
        while (reader.Next()) {
            records.push_back({reader.Line(), {reader.Fields().begin(), reader.Fields().end()}});
            // Joined by commas the cells would not give the text back.
            EXPECT_EQ(reader.PlainText(), "") << "block of " << block;
        }
        EXPECT_EQ(records, expected) << "block of " << block;
    }
    CsvReader tabs(Trickle("a\tb;c\t\"d\te\"\n", 3), kSmallestBlock, '\t');
    EXPECT_EQ(ReadAll(tabs), (std::vector<Record>{{1, {"a", "b;c", "d\te"}}}));
}

// A pipe hands out a long record in many small reads. Parsing the record
// again from its start after each of them takes time growing with the
// square of its length: hours for these records of 2 MiB a byte at a time.
TEST(CsvReader, ALongRecordArrivingInSmallReadsIsReadInLinearTime) {
    const std::size_t length = std::size_t{2} << 20;
    const std::string unquoted(length, 'x');
    const std::string doubledQuotes(length, '"');
    const struct {
        std::string name;
        std::string text;
        std::string field;
    } cases[] = {
        {"unquoted", "a," + unquoted + "\n", unquoted},
        {"quoted", "a,\"" + unquoted + "\"\n", unquoted},
        {"doubled quotes", "a,\"" + doubledQuotes + "\"\n", std::string(length / 2, '"')},
    };
    for (const auto& c : cases) {
        CsvReader reader(Trickle(c.text, 1));
        ASSERT_TRUE(reader.Next()) << c.name;
        ASSERT_EQ(reader.Fields().size(), 2u) << c.name;
        EXPECT_TRUE(reader.Fields()[1] == c.field) << c.name;
        EXPECT_FALSE(reader.Next()) << c.name;
    }
}

TEST(CsvReader, RecordsLongerThanTheBlockAreReadWhole) {
    const std::string longField(100000, 'x');
    const std::string text = "a," + longField + "\n\"" + longField + "\",b\n";
    const std::vector<Record> expected{{1, {"a", longField}}, {2, {longField, "b"}}};
    EXPECT_EQ(ReadAll(text, 16), expected);
}

TEST(CsvReader, MalformedTextNamesTheLineOfTheFault) {
    const struct {
        std::string text;
        std::uint64_t line;
        std::string reason;
    } cases[] = {
        {"a,b\n1,\"open\n2,3\n", 2, "a quoted field is not closed"},
        {"a,b\n\"x\ny\",\"open", 3, "a quoted field is not closed"},
        {"a,b\n1,\"x\"y\n", 2, "text after the closing quote of a field"},
        {"a,b\n\"1\n\n\"\"\" ,2\n", 4, "text after the closing quote of a field"},
        {"a,b\r\"1\r\r\"\"\" ,2\r", 4, "text after the closing quote of a field"},
        {"a,b\n\n1,2\"\n", 3, "a quote inside a field that is not quoted"},
        {"a,b\n1,2 \"x\"\n", 2, "a quote inside a field that is not quoted"},
    };
    for (const auto& c : cases) {
        try {
            ReadInPlace(c.text);
            ADD_FAILURE() << "accepted in place '" << c.text << "'";
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), c.line) << "in place: " << c.text;
        }
        for (std::size_t block : {kSmallestBlock, CsvReader::kDefaultBlockSize}) {
            try {
                ReadAll(c.text, block);
                ADD_FAILURE() << "accepted '" << c.text << "'";
            } catch (const CsvError& error) {
                EXPECT_EQ(error.line(), c.line) << c.text;
                EXPECT_EQ(std::string(error.what()),
                          "malformed CSV at line " + std::to_string(c.line) + ": " + c.reason)
                    << c.text;
            }
        }
    }
}

TEST(CsvReader, AFolderCannotBeRead) {
    const int folder = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    CsvReader reader(folder, "'/'");
    try {
        reader.Next();
        ADD_FAILURE() << "read a folder";
    } catch (const InputError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot read '/': Is a directory");
    }
    ::close(folder);
}

// A read that fails after whole records fails after them: the records it
// read are given first, however few bytes they are (a two-byte header once
// failed at the look for a byte order mark instead).
TEST(CsvReader, ARecordReadBeforeAFailingReadIsGivenFirst) {
    // Each read gives the next piece; the read after the last fails. A
    // record split over reads is whole before the failure all the same.
    const std::vector<std::vector<std::string_view>> tables = {{"5\n"},
                                                               {"a\r\n"},
                                                               {"\xEF\n"},
                                                               {"x,y\n1,2\n"},
                                                               {"\xA8"
                                                                "5",
                                                                "\n"},
                                                               {"x", ",y\n1,", "2\n"}};
    for (const std::vector<std::string_view>& pieces : tables) {
        std::size_t next = 0;
        std::string_view left;
        CsvReader reader([&](char* into, std::size_t size) -> std::size_t {
            if (left.empty()) {
                if (next == pieces.size()) {
                    throw InputError("cannot read 'table.csv': Input/output error");
                }
                left = pieces[next++];
            }
            const std::size_t n = std::min(size, left.size());
            std::memcpy(into, left.data(), n);
            left.remove_prefix(n);
            return n;
        });
        const std::string start(pieces.front());
        ASSERT_TRUE(reader.Next()) << start;
        EXPECT_FALSE(reader.Fields().empty());
        if (start.starts_with("x")) {
            EXPECT_EQ(std::vector<std::string_view>(reader.Fields().begin(), reader.Fields().end()),
                      (std::vector<std::string_view>{"x", "y"}));
            ASSERT_TRUE(reader.Next());
            EXPECT_EQ(std::vector<std::string_view>(reader.Fields().begin(), reader.Fields().end()),
                      (std::vector<std::string_view>{"1", "2"}));
        }
        EXPECT_THROW(reader.Next(), InputError) << start;
    }
}

} // namespace
} // namespace veldra
