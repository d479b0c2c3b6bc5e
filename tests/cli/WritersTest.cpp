/*
 * Checks the exact bytes that the CSV and JSON Lines row writers and the JSON string escaping put
 * out. A writer test finds the reading columns from a header, builds the writer on the output of a
 * CapturedOutput, writes the header and then rows, and compares the text read back with what it
 * expects. No index is worked out here: Rated and Refused supply ready-made results, so a failure
 * points at the writing and not at the engine. Further tests compare one way of writing with
 * another, expect headers with clashing keys to be refused, and write a very wide table.
 */
#include "table/CsvReader.h"
#include "table/CsvRowWriter.h"
#include "table/JsonLinesRowWriter.h"
#include "table/JsonText.h"
#include "table/TableBytes.h"
#include "tests/cli/TestTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace veldra {
namespace {

// Collects what a writer writes through a real BufferedOutput.
class CapturedOutput {
public:
    // A tiny buffer by default, so that every append path is taken.
    explicit CapturedOutput(std::size_t capacity = 8)
        : file_(std::tmpfile(), &std::fclose), out_(::fileno(file_.get()), "capture", capacity) {}
    BufferedOutput& Out() { return out_; }
    std::string Text() {
        // Bytes still in the buffer have not reached the file, so without this the text read back
        // would lack its end.
        out_.Flush();
        std::string text;
        ::lseek(::fileno(file_.get()), 0, SEEK_SET);
        char block[4096];
        // The loop ends on 0, the end of the file, and on a negative result alike. The count is
        // passed on to append, so zero bytes in the output are kept.
        for (ssize_t got; (got = ::read(::fileno(file_.get()), block, sizeof block)) > 0;) {
            text.append(block, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    // Must stay declared before out_: members are built in this order, and out_ takes its
    // descriptor from this file. Destruction runs the other way, so the file is still open while
    // out_ is destroyed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    BufferedOutput out_;
};

// The five readings stand at positions 1, 2, 3, 5 and 6, with other columns before and between
// them, so a writer that took readings for the first five cells would be caught.
const std::vector<std::string_view> kHeader{"date", "temperature",     "humidity", "wind",
                                            "note", "days_since_rain", "rainfall"};

RowRating Rated() {
    RowRating rating;
    // In the order temperature, humidity, wind, days since rain, rainfall. The last two differ
    // from the "0" and "0" in the rows of the fixed-text tests, which shows whether a writer takes
    // them from the rating or from the row.
    rating.readings = {"30", "20", "20", "10", "1"};
    rating.fdi = "69.98";
    rating.rating = "70";
    rating.dangerClass = "Orange";
    rating.discomfort = "32";
    rating.comfortClass = "Very Uncomfortable";
    return rating;
}

// `error` is referred to, not copied.
RowRating Refused(std::string_view error) {
    RowRating rating;
    rating.readings = {"1,5", "20", "20", "0", "0"};
    // The result fields stay unset: the CSV tests expect them as empty cells, the JSON test as
    // null.
    rating.error = error;
    return rating;
}

TEST(CsvRowWriter, KeepsCellsInPlaceAndQuotesOnlyWhereNeeded) {
    CapturedOutput captured;
    const ReadingColumns columns(kHeader);
    CsvRowWriter writer(captured.Out(), columns);
    writer.WriteHeader(kHeader);
    // The reading cells come from the rating, which shows substitutions.
    writer.WriteRow(
        std::vector<std::string_view>{"2024-01-01", "30", "20", "20", "plain", "0", "0"}, "",
        Rated());
    writer.WriteRow(
        std::vector<std::string_view>{"a,b", "1,5", "20", "20", "say \"hi\"\r\nthere", "0", "0"},
        "", Refused("'1,5' is not a valid floating point value"));
    writer.WriteRow(std::vector<std::string_view>{"", "1,5", "20", "20", "", "0", "0"}, "",
                    Refused("Please enter a valid \"x\" value."));
    // In the refused rows, six commas follow the second 0: one before each of the five empty
    // results and one before the error. An accepted row ends in a comma instead, as its error cell
    // is empty.
    EXPECT_EQ(captured.Text(),
              "date,temperature,humidity,wind,note,days_since_rain,rainfall,"
              "fdi,rating,danger_class,discomfort,comfort_class,error\n"
              "2024-01-01,30,20,20,plain,10,1,69.98,70,Orange,32,Very Uncomfortable,\n"
              "\"a,b\",\"1,5\",20,20,\"say \"\"hi\"\"\r\nthere\",0,0,,,,,,"
              "\"'1,5' is not a valid floating point value\"\n"
              ",\"1,5\",20,20,,0,0,,,,,,\"Please enter a valid \"\"x\"\" value.\"\n");
}

// A reader drops a byte order mark at the very start of its input, so a
// first column name that starts with one (the input had two) is quoted.
TEST(CsvRowWriter, AByteOrderMarkStartingTheHeaderIsQuoted) {
    CapturedOutput captured;
    const std::vector<std::string_view> header{"\xEF\xBB\xBFtemperature", "humidity", "wind",
                                               "days_since_rain", "rainfall"};
    const std::vector<std::string_view> plain{"temperature", "humidity", "wind", "days_since_rain",
                                              "rainfall"};
    // The positions come from the plain names because the marked first name is not equal to
    // "temperature"; only the writer sees the marked header.
    const ReadingColumns columns(plain);
    CsvRowWriter writer(captured.Out(), columns);
    writer.WriteHeader(header);
    EXPECT_TRUE(captured.Text().starts_with("\"\xEF\xBB\xBFtemperature\",humidity,"));
}

// Splits a row's text at its commas, as CsvReader does for a plain record.
std::vector<std::string_view> Cells(std::string_view text) {
    // The views point into the caller's text, which must outlive them. "a,,b" gives "a", "" and
    // "b".
    std::vector<std::string_view> cells;
    for (std::size_t comma; (comma = text.find(',')) != std::string_view::npos;) {
        cells.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    // What follows the last comma is a cell too, even when empty, so a text without commas gives
    // one cell.
    cells.push_back(text);
    return cells;
}

TEST(CsvRowWriter, APlainRowsTextGivesTheSameLinesAsItsCells) {
    const ReadingColumns columns(kHeader);
    const std::string longNote(100, 'n'); // the row does not fit the buffer at once
    // Every row must split into seven cells to match kHeader. In the last one "1,5" is therefore
    // two cells, temperature 1 and humidity 5, not a decimal comma.
    const std::string rows[] = {
        "2024-01-01,30,20,20,plain,3,5",
        "2024-01-02,16.8,58,45,a note,9,4.2",
        "2024-01-03,30,20,20,,0,0",
        ",1,2,3,,4,5",
        "2024-01-04,30,20,20," + longNote + ",3,5",
        "2024-01-05,1,5,20,,3,5",
    };
    // Whether the row's readings are shown as read, with the days and rain
    // substituted, or the row is refused.
    enum class Shown { AsRead, Substituted, Refused };
    const std::string substitutedDays = "10";
    const std::string substitutedRain = "1";

    CapturedOutput plain(64);
    CapturedOutput byCell(64);
    CsvRowWriter plainWriter(plain.Out(), columns);
    CsvRowWriter cellWriter(byCell.Out(), columns);
    // And gathered in memory a block at a time, from room for one byte.
    TableBytes gathering;
    BufferedOutput inMemory(gathering, 1);
    CsvRowWriter memoryWriter(inMemory, columns);
    std::string gathered;
    for (const Shown shown : {Shown::AsRead, Shown::Substituted, Shown::Refused}) {
        for (const std::string& row : rows) {
            const std::vector<std::string_view> cells = Cells(row);
            RowRating rating =
                shown == Shown::Refused ? Refused("'x' is not valid, \"x\"") : Rated();
            // Puts the row's own cells in place of the fixed readings. Reading 3, the days since
            // rain, comes from cell 5, for example.
            for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
                rating.readings[reading] = cells[columns.IndexOf(reading)];
            }
            // The third row's "0,0" becomes "10,1" here, which the last expectation of the test
            // looks for.
            if (shown == Shown::Substituted) {
                rating.readings[3] = substitutedDays;
                rating.readings[4] = substitutedRain;
            }
            plainWriter.WriteRow(cells, row, rating);
            cellWriter.WriteRow(cells, "", rating);
            memoryWriter.WriteRow(cells, row, rating);
        }
        TableBytes block;
        // Taken after each round of six rows, so the same writer has to carry on correctly once
        // its output has been taken away.
        inMemory.TakeWhole(block);
        gathered.append(block.data(), block.size());
    }
    const std::string written = plain.Text();
    EXPECT_EQ(written, byCell.Text());
    EXPECT_EQ(written, gathered);
    // The comparisons above would also hold if all three outputs were wrong in the same way; this
    // ties them to a known line.
    EXPECT_NE(written.find("2024-01-03,30,20,20,,10,1,69.98,"), std::string::npos) << written;
}

TEST(JsonText, EscapesWhatJsonNeedsAndKeepsValidUtf8) {
    const struct {
        // A std::string with a given length, since a plain literal would end at its zero byte:
        // "nul", the zero, "bel", 0x07, "us" and 0x1F make 11 bytes.
        std::string text;
        std::string json;
    } cases[] = {
        {"", "\"\""},
        {"plain 12.5", "\"plain 12.5\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"tab\tcr\rlf\n", "\"tab\\tcr\\rlf\\n\""},
        {std::string("nul\0bel\x07us\x1f", 11), "\"nul\\u0000bel\\u0007us\\u001f\""},
        {"del\x7f", "\"del\x7f\""},
        {"Zürich, 20 °C, ≥ 5 mm, 🔥", "\"Zürich, 20 °C, ≥ 5 mm, 🔥\""},
        // Not UTF-8: a lone continuation byte, a cut sequence, an overlong
        // form, a surrogate and a code point past U+10FFFF.
        {"a\x80z", "\"a\\ufffdz\""},
        {"\xC3", "\"\\ufffd\""},
        {"\xE2\x82z", "\"\\ufffd\\ufffdz\""},
        {"\xC0\xAF", "\"\\ufffd\\ufffd\""},
        {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
    };
    // In the malformed cases, each byte that cannot be decoded gets a replacement of its own: E2
    // 82 followed by z gives two and then the z, and the four bytes past U+10FFFF give four.
    for (const auto& c : cases) {
        EXPECT_EQ(JsonString(c.text), c.json);
        CapturedOutput captured;
        // Both functions must agree, and this one writes through an 8-byte buffer, so longer texts
        // are put out in several pieces.
        AppendJsonString(captured.Out(), c.text);
        EXPECT_EQ(captured.Text(), c.json);
    }
}

TEST(JsonLinesRowWriter, OneObjectPerRowWithNullForMissingResults) {
    CapturedOutput captured;
    const ReadingColumns columns(kHeader);
    JsonLinesRowWriter writer(captured.Out(), columns);
    // Adds no line of its own: the expected text starts with the first row's object, where these
    // names serve as keys.
    writer.WriteHeader(kHeader);
    writer.WriteRow(std::vector<std::string_view>{"2024-01-01", "30", "20", "20", "a\"b", "0", "0"},
                    "", Rated());
    RowRating negative = Rated();
    negative.fdi = "-6.984848484848485";
    negative.rating = "-7";
    // An empty class must become null even in a row that has its other results.
    negative.dangerClass = "";
    writer.WriteRow(std::vector<std::string_view>{"d", "30", "20", "20", "", "0", "0"}, "",
                    negative);
    writer.WriteRow(std::vector<std::string_view>{"d", "1,5", "20", "20", "", "0", "0"}, "",
                    Refused("'1,5' is not a valid floating point value"));
    // The index, rating and discomfort are bare JSON numbers, while readings stay strings. That
    // way the refused "1,5" can be shown just as it was read.
    EXPECT_EQ(captured.Text(),
              R"({"date":"2024-01-01","temperature":"30","humidity":"20","wind":"20",)"
              R"("note":"a\"b","days_since_rain":"10","rainfall":"1","fdi":69.98,"rating":70,)"
              R"("danger_class":"Orange","discomfort":32,"comfort_class":"Very Uncomfortable",)"
              R"("error":null})"
              "\n"
              R"({"date":"d","temperature":"30","humidity":"20","wind":"20","note":"",)"
              R"("days_since_rain":"10","rainfall":"1","fdi":-6.984848484848485,"rating":-7,)"
              R"("danger_class":null,"discomfort":32,"comfort_class":"Very Uncomfortable",)"
              R"("error":null})"
              "\n"
              R"({"date":"d","temperature":"1,5","humidity":"20","wind":"20","note":"",)"
              R"("days_since_rain":"0","rainfall":"0","fdi":null,"rating":null,)"
              R"("danger_class":null,"discomfort":null,"comfort_class":null,)"
              R"("error":"'1,5' is not a valid floating point value"})"
              "\n");
}

// The header row of the test table `name`.
std::vector<std::string> HeaderOf(const std::string& name) {
    const int fd = ::open(TestTablePath(name).c_str(), O_RDONLY);
    CsvReader reader(fd, name);
    std::vector<std::string> header;
    if (reader.Next()) {
        // Copied into strings, because the reader is gone once this function returns.
        header.assign(reader.Fields().begin(), reader.Fields().end());
    }
    ::close(fd);
    return header;
}

TEST(JsonLinesRowWriter, KeysMustDiffer) {
    for (const char* name : {
             "json-two-columns-of-one-name.csv",
             "json-column-named-like-a-result.csv",
             // Names that differ only in bytes that are not UTF-8 (0xFF and
             // 0xFE; Latin-1 "e" with accents) are all written with U+FFFD,
             // so they would be the same key; so would U+FFFD itself.
             "json-names-alike-not-utf8.csv",
             "json-names-alike-latin1.csv",
             "json-names-alike-replacement-character.csv",
         }) {
        const std::vector<std::string> cells = HeaderOf(name);
        // An empty header, as from a table that could not be read, stops the test here instead of
        // reaching the check below.
        ASSERT_GT(cells.size(), kReadingCount) << name;
        const std::vector<std::string_view> header(cells.begin(), cells.end());
        CapturedOutput captured;
        // Built outside EXPECT_THROW, so the error has to come from WriteHeader; one thrown here
        // would fail the test.
        const ReadingColumns columns(header);
        JsonLinesRowWriter writer(captured.Out(), columns);
        EXPECT_THROW(writer.WriteHeader(header), ColumnError) << name;
    }
}

// Every name is compared with the others once, not with all of them.
TEST(JsonLinesRowWriter, AWideHeaderIsCheckedInLinearTime) {
    // No time is measured. A million names form about 5 x 10^11 pairs, so comparing them all would
    // show as a test that hardly ends.
    constexpr std::size_t kColumns = 1000000;
    std::vector<std::string> names{kReadingColumnNames.begin(), kReadingColumnNames.end()};
    // Five names are there already, so 999,995 are added, c0 to c999994; the last expectation
    // relies on that final name.
    for (std::size_t i = 0; names.size() < kColumns; ++i) {
        names.push_back("c" + std::to_string(i));
    }
    const std::vector<std::string_view> header(names.begin(), names.end());
    const std::vector<std::string_view> row(kColumns, "v");
    CapturedOutput captured(std::size_t{1} << 16);
    const ReadingColumns columns(header);
    JsonLinesRowWriter writer(captured.Out(), columns);
    writer.WriteHeader(header);
    RowRating rating = Refused("x");
    // Made equal to the row's cells, as the ones from Refused would show up as "1,5" and so on.
    rating.readings = {"v", "v", "v", "v", "v"};
    writer.WriteRow(row, "", rating);
    const std::string text = captured.Text();
    // Only the two ends of the row are checked: the first keys, and the last column standing right
    // before the results.
    EXPECT_TRUE(text.starts_with(R"({"temperature":"v","humidity":"v",)"));
    EXPECT_NE(text.find(R"(,"c999994":"v","fdi":null,)"), std::string::npos);
}

} // namespace
} // namespace veldra
