// veldra-rate run as a separate program: what a user sees on standard
// output and error, the exit status, and the files left behind.
#include "table/CsvReader.h"
#include "table/RateBuffer.h"
#include "tests/cli/ProgramRun.h"
#include "tests/cli/ScratchFolder.h"
#include "tests/cli/TestTables.h"
#include "tests/rating/ReadingCases.h"
#include "tests/rating/WindowOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace veldra {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Wraps a cell in quotes and doubles the quotes inside it, as CSV asks: Vale "East" becomes "Vale
// ""East""". Commas and line breaks go through as they are, since the outer quotes already protect
// them.
std::string QuotedCell(const std::string& cell) {
    std::string text = "\"";
    for (const char c : cell) {
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return text + '"';
}

// Quotes each cell whether it needs it or not and ends rows with CR LF, which makes it the
// opposite of PlainCsv in both respects. A line break inside a cell stays a bare LF, so a reader
// must tell the two apart.
std::string QuotedCsv(const Table& table) {
    std::string text;
    for (const auto& row : table) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            text += (i == 0 ? "" : ",") + QuotedCell(row[i]);
        }
        text += "\r\n";
    }
    return text;
}

// Quotes only the cells that need it, and ends lines with LF, as most
// tables are written.
std::string PlainCsv(const Table& table) {
    std::string text;
    for (const auto& row : table) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // A comma, a quote, CR or LF would change how the row is split, so such a cell goes
            // through QuotedCell. An empty cell needs no quotes and leaves two commas side by
            // side.
            const bool needsQuotes = row[i].find_first_of(",\"\r\n") != std::string::npos;
            text += (i == 0 ? "" : ",") + (needsQuotes ? QuotedCell(row[i]) : row[i]);
        }
        text += '\n';
    }
    return text;
}

// Reads the program's CSV output back with the reader the program uses.
Table ParseCsv(const ScratchFolder& scratch, const std::string& text) {
    // The reader takes a file descriptor, so the text goes through a file in the scratch folder
    // first. It is removed again below, because OutputFileAppearsOnlyWhenTheRunCompletes lists
    // that folder after calling this function and expects no other names in it.
    const std::string path = scratch.Write(".parse", text);
    const int fd = ::open(path.c_str(), O_RDONLY);
    CsvReader reader(fd, path);
    Table table;
    while (reader.Next()) {
        // Builds a row of strings of its own from the reader's fields, so the table can be used
        // after the reader and its file are gone.
        table.emplace_back(reader.Fields().begin(), reader.Fields().end());
    }
    ::close(fd);
    std::filesystem::remove(path);
    return table;
}

// Ends with a line break, so data rows can be appended directly and the constant alone is a
// complete table without rows.
constexpr const char* kReadingsHeader = "temperature,humidity,wind,days_since_rain,rainfall\n";
// The last line of standard error after a command-line error; errors about the table's content
// come without it.
const std::string kTryHelp = "Try 'veldra-rate --help' for more information.\n";
// The six columns the program adds after the input's own. It has no line break and no leading
// comma, so the tests put both around it as they need.
constexpr const char* kResultsHeader = "fdi,rating,danger_class,discomfort,comfort_class,error";

// Checks the program against CalculateInWindow, row by row. The readings are the same for both,
// but the program gets them through a CSV table with shuffled columns, so a mistake in finding
// columns, in quoting or in rating shows up as a cell that differs from the window's.
TEST(VeldraRate, RatesEveryRowAsTheWindowDoesAndKeepsTheOtherColumns) {
    std::vector<ReadingRow> rows = NotableReadingRows();
    const std::vector<ReadingRow> grid = GridReadingRows();
    rows.insert(rows.end(), grid.begin(), grid.end());

    // Readings in another order and case, between columns that pass through.
    // Every cell quoted, then only the cells that need it, so that rows
    // with and without quotes are read and written both ways.
    for (const bool quoteEveryCell : {true, false}) {
        // The header mixes upper and lower case and puts Rainfall before the other readings. The
        // columns Station, id and note are no readings and must come through untouched, at places
        // 0, 3 and 7.
        Table input{{"Station", "Rainfall", "TEMPERATURE", "id", "Humidity", "wind",
                     "Days_Since_Rain", "note"}};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ReadingRow& r = rows[i];
            // Odd rows hold a comma, so they need quotes in both passes. Even rows hold a quote
            // character in the quoted pass and plain text in the other, so that the plain pass has
            // rows such as number 2 whose station and note need no quotes at all.
            const char* station =
                i % 2 ? "Hill, North" : (quoteEveryCell ? "Vale \"East\"" : "Vale");
            // A ReadingRow is in the order temperature, humidity, wind, days since rain, rainfall,
            // so r[4] goes to the Rainfall column and r[0] to TEMPERATURE. The row number as id
            // names the row in failure messages, and a note with a line break in rows 0, 3, 6 and
            // so on makes rows span lines.
            input.push_back({station, r[4], r[0], std::to_string(i), r[1], r[2], r[3],
                             i % 3 ? "" : "line one\nline two"});
        }
        ScratchFolder scratch;
        const std::string file =
            scratch.Write("readings.csv", quoteEveryCell ? QuotedCsv(input) : PlainCsv(input));
        const ProgramRun run = RunVeldraRate(scratch, {file});

        EXPECT_EQ(run.status, 1) << run.err; // the table holds rows that cannot be rated
        const Table output = ParseCsv(scratch, run.out);
        // An ASSERT, because the loop below indexes output by input row; a lost or split row would
        // otherwise read past the end.
        ASSERT_EQ(output.size(), input.size());
        std::vector<std::string> header = input[0];
        header.insert(header.end(),
                      {"fdi", "rating", "danger_class", "discomfort", "comfort_class", "error"});
        // The input's names keep their own case and order, and the six result names follow them.
        EXPECT_EQ(output[0], header);

        std::size_t refused = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string>& in = input[i + 1];
            const std::vector<std::string>& out = output[i + 1];
            // Eight input cells and six results. The fixed places below, from out[8] for the index
            // to out[13] for the error, rely on this width.
            ASSERT_EQ(out.size(), 14u);
            const WindowResult window = CalculateInWindow(rows[i]);
            const std::string name =
                "row " + in[3] + (quoteEveryCell ? ", every cell quoted" : ", plain cells");
            EXPECT_EQ(out[0], in[0]) << name;
            EXPECT_EQ(out[3], in[3]) << name;
            EXPECT_EQ(out[7], in[7]) << name;
            EXPECT_EQ(out[13], window.problem) << name;
            // A rated row shows the readings as the window leaves them after calculating, which
            // can differ from those typed: 0 days and 0 rainfall come out as 10 and 1. A refused
            // row shows its readings unchanged.
            const ReadingRow shown = window.problem.empty() ? window.inputsAfter : rows[i];
            // Picks the readings out of the shuffled columns, back into the order of a ReadingRow.
            EXPECT_EQ((ReadingRow{out[2], out[4], out[5], out[6], out[1]}), shown) << name;
            if (!window.problem.empty()) {
                ++refused;
                // The joined text is empty exactly when the five result cells are, so one
                // comparison covers them.
                EXPECT_EQ(out[8] + out[9] + out[10] + out[11] + out[12], "") << name;
                continue;
            }
            // Compares the doubles exactly, with no tolerance: the index must be written with
            // enough digits to read back as the same value.
            EXPECT_EQ(std::strtod(out[8].c_str(), nullptr), window.index.value()) << name;
            EXPECT_EQ(out[9], window.ratingCaption) << name;
            EXPECT_EQ(out[10], window.colourCodeCaption) << name;
            // The window shows one caption such as "32 - Very Uncomfortable"; the program splits
            // it over two columns, so the test joins them again.
            EXPECT_EQ(out[11] + " - " + out[12], window.discomfortCaption) << name;
        }
        // Looks for the start of the message only, since the list of line numbers follows it. The
        // count comes from the oracle's refusals, not from the program's output.
        EXPECT_NE(run.err.find("veldra-rate: " + std::to_string(refused) + " of " +
                               std::to_string(rows.size()) + " rows could not be rated"),
                  std::string::npos)
            << run.err;
    }
}

// Pins the meaning of the exit status: 0 when no row was refused, which includes a table with a
// header alone; 1 when the table was written but rows were refused; 2 when the header, the CSV or
// the command line stops the run. Standard error is compared whole, so an additional or missing
// line fails too.
TEST(VeldraRate, ExitStatusAndMessages) {
    const struct {
        std::string what;
        std::string input;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {"every row rated", TestTable("every-row-rated.csv"), {}, 0, ""},
        {"empty table", TestTable("header-only.csv"), {}, 0, ""},
        {"two rows refused",
         TestTable("two-rows-refused.csv"),
         {},
         1,
         "veldra-rate: 2 of 3 rows could not be rated (lines 3, 4)\n"},
        {"lines counted across quoted line breaks and empty lines",
         TestTable("line-numbers-across-quoted-breaks.csv"),
         {"--format", "csv"},
         1,
         "veldra-rate: 2 of 3 rows could not be rated (lines 2, 6)\n"},
        {"more refused rows than are listed",
         TestTable("more-refused-rows-than-listed.csv"),
         {},
         1,
         "veldra-rate: 6 of 7 rows could not be rated (lines 2, 4, 5, 6, 7, ...)\n"},
        {"missing column",
         TestTable("header-with-wind-speed.csv"),
         {},
         2,
         "veldra-rate: the header has no column 'wind'\n"},
        {"no header",
         TestTable("empty.csv"),
         {},
         2,
         "veldra-rate: standard input is empty: a header row is needed\n"},
        {"malformed CSV",
         TestTable("quote-left-open.csv"),
         {},
         2,
         "veldra-rate: malformed CSV at line 3: a quoted field is not closed\n"
         "veldra-rate: the output ends after input line 2\n"},
        {"rows of the wrong width are refused, the others rated",
         TestTable("rows-of-the-wrong-width.csv"),
         {},
         1,
         "veldra-rate: 2 of 3 rows could not be rated (lines 2, 4)\n"},
        {"column names alike once written as JSON",
         TestTable("json-names-alike-not-utf8.csv"),
         {"--format", "jsonl"},
         2,
         "veldra-rate: JSON Lines output needs distinct column names, and columns 6 and 7 "
         "are both written as 'st\xef\xbf\xbd' (bytes that are not UTF-8 become U+FFFD)\n"},
        // Command-line errors name the option and its value as the help does.
        {"unknown format",
         kReadingsHeader,
         {"--format", "xml"},
         2,
         "veldra-rate: --format: xml not in {csv,jsonl}\n" + kTryHelp},
        {"format without a value",
         kReadingsHeader,
         {"--format"},
         2,
         "veldra-rate: --format: 1 required csv|jsonl missing\n" + kTryHelp},
        {"output without a file",
         kReadingsHeader,
         {"-o"},
         2,
         "veldra-rate: --output: 1 required FILE missing\n" + kTryHelp},
        {"unknown option",
         kReadingsHeader,
         {"--fast"},
         2,
         "veldra-rate: The following argument was not expected: --fast\n" + kTryHelp},
        {"two inputs",
         kReadingsHeader,
         {"a.csv", "b.csv"},
         2,
         "veldra-rate: The following argument was not expected: b.csv\n" + kTryHelp},
    };
    ScratchFolder scratch;
    for (const auto& c : cases) {
        const ProgramRun run = RunVeldraRate(scratch, c.arguments, c.input);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
        EXPECT_EQ(run.err, c.err) << c.what;
        // Errors in the header or the command line are found before anything is written. The
        // malformed table is left out of this check because its fault comes after rows that have
        // already gone to standard output.
        if (c.status == 2 && c.what.find("malformed") == std::string::npos) {
            EXPECT_EQ(run.out, "") << c.what;
        }
    }
}

// Covers two failures at different steps: a file that is not there fails on opening, while a
// folder can be opened but fails on the first read. The messages say which step failed and end in
// the system's own error text.
TEST(VeldraRate, AFileThatCannotBeReadIsAnError) {
    ScratchFolder scratch;
    const std::string missing = (scratch.Path() / "missing.csv").string();
    ProgramRun run = RunVeldraRate(scratch, {missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "veldra-rate: cannot open '" + missing + "': No such file or directory\n");
    EXPECT_EQ(run.out, "");

    // Opening a directory for reading succeeds on POSIX systems; it is the read that returns "Is a
    // directory", hence "cannot read" rather than "cannot open".
    run = RunVeldraRate(scratch, {scratch.Path().string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "veldra-rate: cannot read '" + scratch.Path().string() + "': Is a directory\n");
}

// Four spellings of the same request must give the same bytes: no arguments, "-" as the input, "-"
// as the output, and "-" for both.
TEST(VeldraRate, ReadsStandardInputWithoutAFileOrWithADash) {
    // The row ends in CR LF while the expected output has LF, so the CR must neither stay in the
    // rainfall cell nor reach the output.
    const std::string input = std::string(kReadingsHeader) + "30,20,20,0,0\r\n";
    // The row went in with 0 days and 0 rainfall and comes out with 10 and 1, the readings as
    // adjusted by the rating. The index 69.98 is written in full and rounds to the rating 70; the
    // empty last cell is the error column of a rated row.
    const std::string expected = "temperature,humidity,wind,days_since_rain,rainfall,fdi,rating,"
                                 "danger_class,discomfort,comfort_class,error\n"
                                 "30,20,20,10,1,69.98484848484848,70,Orange,32,Very "
                                 "Uncomfortable,\n";
    ScratchFolder scratch;
    // "-" names standard output for -o as well.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"-"},
          std::vector<std::string>{"-o", "-"}, std::vector<std::string>{"-", "--output", "-"}}) {
        const ProgramRun run = RunVeldraRate(scratch, arguments, input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "") << "no progress line when standard error is not a terminal";
    }
    // Had "-" been taken as a file name, the output would be in a file of that name in the scratch
    // folder.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "-"));
}

// Compares whole lines to pin the order of keys and the type of each value. Input cells stay
// strings even when they look like numbers, results are bare numbers or strings, and a result that
// does not exist is null rather than an empty string.
TEST(VeldraRate, JsonLines) {
    const std::string input = TestTable("dates-negative-rating-refused-comma.csv");
    ScratchFolder scratch;
    const ProgramRun run = RunVeldraRate(scratch, {"--format", "jsonl"}, input);
    EXPECT_EQ(run.status, 1);
    // The second object is a rated row below zero: -6.98 rounds to -7, which has no danger class,
    // so that key alone is null beside "error":null. The third is refused for its rainfall of 2,5,
    // so its five results are null and the cell is kept as it was read.
    EXPECT_EQ(run.out,
              R"({"date":"1 Jan, 2024","temperature":"30","humidity":"20","wind":"20",)"
              R"("days_since_rain":"10","rainfall":"1","fdi":69.98484848484848,"rating":70,)"
              R"("danger_class":"Orange","discomfort":32,"comfort_class":"Very Uncomfortable",)"
              R"("error":null})"
              "\n"
              R"({"date":"2 Jan","temperature":"0","humidity":"100","wind":"0",)"
              R"("days_since_rain":"10","rainfall":"1","fdi":-6.984848484848485,"rating":-7,)"
              R"("danger_class":null,"discomfort":-4,"comfort_class":"Comfortable",)"
              R"("error":null})"
              "\n"
              R"({"date":"3 Jan","temperature":"30","humidity":"20","wind":"20",)"
              R"("days_since_rain":"10","rainfall":"2,5","fdi":null,"rating":null,)"
              R"("danger_class":null,"discomfort":null,"comfort_class":null,)"
              R"("error":"'2,5' is not a valid floating point value"})"
              "\n");
}

// A table large enough that output has been written before the fault.
std::string LongTable(std::size_t rows, const std::string& ending) {
    std::string text = "station,temperature,humidity,wind,days_since_rain,rainfall\n";
    for (std::size_t i = 0; i < rows; ++i) {
        // The remainders keep the readings within fixed ranges, 0 to 44 for the temperature and 0
        // to 100 for the humidity, while their different periods keep neighbouring rows distinct.
        // The tests that use this table count on none of these rows being refused.
        text += "Hill " + std::to_string(i % 50) + "," + std::to_string(i % 45) + "," +
                std::to_string(i % 101) + "," + std::to_string(i % 60) + ",3,12.5\n";
    }
    // The ending is added as it stands, without a line break of its own, so a caller can leave a
    // quote open or go on with a record.
    return text + ending;
}

// Follows one target path through four runs: failed, complete, failed again, and complete with a
// refused row. The folder is listed as well as the target read, so that a partly written helper
// file left beside it would also be noticed.
TEST(VeldraRate, OutputFileAppearsOnlyWhenTheRunCompletes) {
    ScratchFolder scratch;
    const std::string target = (scratch.Path() / "rated.csv").string();
    const std::string good = scratch.Write("good.csv", LongTable(60000, ""));
    // The last row opens a quote that is not closed, so the fault is found only at the end of the
    // input, after 60000 good rows.
    const std::string bad = scratch.Write("bad.csv", LongTable(60000, "1,\"2,3\n"));
    // Names in the order the file system gives them would make the comparisons below depend on the
    // platform, since directory_iterator promises no order; hence the sort.
    const auto filesInFolder = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };

    ProgramRun run = RunVeldraRate(scratch, {bad, "-o", target});
    EXPECT_EQ(run.status, 2);
    // Standard error has the one line about the fault. The line "the output ends after", which a
    // run to standard output adds, is absent because here no partial output is left to describe.
    EXPECT_EQ(run.err, "veldra-rate: malformed CSV at line 60002: a quoted field is not closed\n");
    // Only the two inputs are there: neither the target nor a temporary file remains.
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"bad.csv", "good.csv"}));

    run = RunVeldraRate(scratch, {good, "--output", target});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string rated = ScratchFolder::Read(target);
    // The header and 60000 rows.
    EXPECT_EQ(ParseCsv(scratch, rated).size(), 60001u);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"bad.csv", "good.csv", "rated.csv"}));

    // A failed run leaves the earlier file as it was.
    run = RunVeldraRate(scratch, {bad, "-o", target});
    EXPECT_EQ(run.status, 2);
    // The same bytes as after the good run, so the failed run neither emptied nor replaced the
    // file.
    EXPECT_EQ(ScratchFolder::Read(target), rated);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"bad.csv", "good.csv", "rated.csv"}));

    // Refused rows still give a complete table.
    const std::string some =
        scratch.Write("some.csv", std::string(kReadingsHeader) + "71,0,0,0,0\n");
    // Status 1 still counts as a completed run: the output file of the good run is replaced by
    // this one-row table. The temperature of 71 is refused with the window's message, and the
    // zeros for days and rainfall stay as read because the row was not rated.
    run = RunVeldraRate(scratch, {some, "-o", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(ScratchFolder::Read(target),
              "temperature,humidity,wind,days_since_rain,rainfall,fdi,rating,danger_class,"
              "discomfort,comfort_class,error\n"
              "71,0,0,0,0,,,,,,Please enter a valid temperature value.\n");

    // The folder "no" does not exist, so the output cannot be created there. Only part of the
    // message is compared.
    run = RunVeldraRate(scratch, {good, "-o", (scratch.Path() / "no" / "such.csv").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot create"), std::string::npos) << run.err;
}

// Lines ended by CR alone, an empty line among them and no line end after
// the last: rated as the same table of LF lines is.
TEST(VeldraRate, LinesEndedByACarriageReturnAloneAreRated) {
    const std::string table = TestTable("bare-cr-line-ends.csv");
    // Guards the test itself: a table whose line ends had been converted would pass the rest
    // without testing a bare CR.
    ASSERT_EQ(table.find('\n'), std::string::npos);
    std::string lf = table;
    // Makes the reference from the same bytes, so the two runs differ in their line ends and in
    // nothing else within the table.
    std::replace(lf.begin(), lf.end(), '\r', '\n');
    ScratchFolder scratch;
    const ProgramRun asLf = RunVeldraRate(scratch, {}, lf);
    const ProgramRun run =
        RunVeldraRate(scratch, {TestTablePath("bare-cr-line-ends.csv").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The empty line between the rows is skipped, not reported as a row of the wrong width.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, asLf.out);
    EXPECT_TRUE(run.out.starts_with(
        std::string("temperature,humidity,wind,days_since_rain,rainfall,station,") +
        kResultsHeader +
        "\n30,20,20,3,5,Vale,62.986363636363635,63,Orange,32,Very "
        "Uncomfortable,\n31,20,20,3,5,Hill,63.9,64,Orange,33,Very Uncomfortable,\n"))
        << run.out;
    // The header and four rows. The last row gets its line end in the output although the input
    // has none after it.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 5) << run.out;
}

// The error message quotes the cell whole, whatever bytes it holds.
TEST(VeldraRate, AnErrorMessageKeepsTheWholeCell) {
    using namespace std::string_literals;
    // The temperature cell is 30, a NUL byte and abc. Code that took the cell as a C string would
    // see 30 and rate the row.
    const std::string input = TestTable("nul-in-a-reading.csv");
    // The s suffix keeps the literal's full length; made from a plain char pointer the string
    // would stop at the NUL. The escape ends after the 0 because the letter a is no octal digit.
    const std::string message = "'30\0abc' is not a valid floating point value"s;
    ScratchFolder scratch;
    ProgramRun run = RunVeldraRate(scratch, {}, input);
    EXPECT_EQ(run.status, 1);
    // The NUL is expected twice, in the temperature cell and in the quoted error. The s on the
    // middle literal is needed for the same reason as above.
    EXPECT_EQ(run.out, std::string("temperature,humidity,wind,days_since_rain,rainfall,") +
                           kResultsHeader + "\n30\0abc"s + ",20,20,3,5,,,,,," + message + "\n");
    run = RunVeldraRate(scratch, {"--format", "jsonl"}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(R"("error":"'30\u0000abc' is not a valid floating point value"})"),
              std::string::npos)
        << run.out;
}

// A row of the wrong width keeps its place and every cell it has, and says
// what is wrong with it; the rows around it are rated.
TEST(VeldraRate, ARowOfTheWrongWidthKeepsItsCells) {
    // The header has seven columns, two of them named 7 and _8 to collide with the names JSON
    // Lines gives to surplus cells. The rows have 2, 7 and 9 cells.
    const std::string input = TestTable("wrong-width-rows-number-names.csv");
    ScratchFolder scratch;
    ProgramRun run = RunVeldraRate(scratch, {}, input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "veldra-rate: 2 of 3 rows could not be rated (lines 2, 4)\n");
    // The results follow a row's own cells and are not lined up with the header. The short row has
    // 2 cells, five empty results and the error, 8 in all; the long one has 9 and so comes to 15.
    // The surplus cell c,d is quoted again.
    EXPECT_EQ(run.out, std::string("temperature,humidity,wind,days_since_rain,rainfall,7,_8,") +
                           kResultsHeader +
                           "\n30,20,,,,,,2 fields where the header has 7\n"
                           "30,20,20,10,1,a,b,69.98484848484848,70,Orange,32,Very Uncomfortable,\n"
                           "30,20,20,10,1,a,b,\"c,d\",e,,,,,,9 fields where the header has 7\n");

    // In JSON Lines the cells beyond the header are keyed by their column
    // number, with as many underscores before it as keep it apart from
    // every name in the header.
    run = RunVeldraRate(scratch, {"--format", "jsonl"}, input);
    EXPECT_EQ(run.status, 1);
    // The five results of a refused row, shared by the short and the long row below.
    const std::string nulls =
        R"("fdi":null,"rating":null,"danger_class":null,"discomfort":null,"comfort_class":null,)";
    // The short row has no keys for the cells it lacks, not even null ones. The surplus cells are
    // the 8th and 9th: _8 is already in the header, so two underscores are needed, and the 9th
    // cell takes the same prefix to become __9.
    EXPECT_EQ(run.out,
              R"({"temperature":"30","humidity":"20",)" + nulls +
                  R"("error":"2 fields where the header has 7"})"
                  "\n"
                  R"({"temperature":"30","humidity":"20","wind":"20","days_since_rain":"10",)"
                  R"("rainfall":"1","7":"a","_8":"b","fdi":69.98484848484848,"rating":70,)"
                  R"("danger_class":"Orange","discomfort":32,"comfort_class":"Very Uncomfortable",)"
                  R"("error":null})"
                  "\n"
                  R"({"temperature":"30","humidity":"20","wind":"20","days_since_rain":"10",)"
                  R"("rainfall":"1","7":"a","_8":"b","__8":"c,d","__9":"e",)" +
                  nulls +
                  R"("error":"9 fields where the header has 7"})"
                  "\n");
}

// A run that stops on malformed input leaves whole rows on standard output,
// every one before the fault, and says where it stopped.
TEST(VeldraRate, AFailedRunEndsItsOutputOnAWholeRow) {
    // The two formats differ here in one line, since JSON Lines has no header.
    ScratchFolder scratch;
    for (const char* format : {"csv", "jsonl"}) {
        const ProgramRun run =
            RunVeldraRate(scratch, {"--format", format}, LongTable(60000, "1,2,3,\"4\n"));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "veldra-rate: malformed CSV at line 60002: a quoted field is not "
                           "closed\nveldra-rate: the output ends after input line 60001\n");
        // An ASSERT, as the count below takes line breaks for rows, which holds only if the last
        // row is whole.
        ASSERT_TRUE(run.out.ends_with('\n')) << format;
        const std::size_t lines =
            static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n'));
        // CSV gives the header and 60000 rows, JSON Lines the 60000 objects alone.
        EXPECT_EQ(lines, std::string(format) == "csv" ? 60001u : 60000u) << format;
    }
}

// A record over the 64 MiB limit stops the run where one job stops it,
// however many jobs rate the rows before it (RunVeldraRate compares them).
TEST(VeldraRate, ARecordOverTheLimitEndsTheOutputOnTheRowBefore) {
    ScratchFolder scratch;
    // The ending starts one more record without closing it; its 13 characters together with the
    // filler appended next take the record past the limit.
    std::string table = LongTable(60000, "30,20,20,3,5,");
    table.append(CsvReader::kLongestRecord, 'x');
    // A good row after the long record. It must not be rated: the count of lines below would then
    // be one too high.
    table += "\n30,20,20,3,5\n";
    const std::string file = scratch.Write("long.csv", table);
    table.clear();
    const ProgramRun run = RunVeldraRate(scratch, {file});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "veldra-rate: malformed CSV at line 60002: a record longer than 64 MiB\n"
                       "veldra-rate: the output ends after input line 60001\n");
    // The header and the 60000 rows before the long record.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 60001);
    // The last row before the long record is the table's row 59999.
    const std::size_t lastRow = run.out.rfind('\n', run.out.size() - 2) + 1;
    // For i = 59999 the remainders of LongTable give 59999 % 50 = 49, % 45 = 14, % 101 = 5 and %
    // 60 = 59. Checking the content as well as the count shows that the last row is the right one
    // and not a repeated or reordered row.
    EXPECT_TRUE(run.out.substr(lastRow).starts_with("Hill 49,14,5,59,3,12.5,"))
        << run.out.substr(lastRow);
}

// Notepad saves "Unicode" text as UTF-16 with a byte order mark, of either
// byte order: such a table is rated as its UTF-8 text is, from a file and
// from standard input, and the output is UTF-8.
TEST(VeldraRate, ReadsUtf16TablesWithAByteOrderMark) {
    ScratchFolder scratch;
    // The UTF-8 form of the same table gives the reference for output, messages and status, and
    // the checks on it below make sure that it still holds the cases this test is about.
    const ProgramRun expected = RunVeldraRate(scratch, {}, TestTable("utf16-tables-as-utf8.csv"));
    ASSERT_EQ(expected.status, 1);
    using namespace std::string_literals;
    // A cell holding a NUL must survive, so the literal needs its s suffix. The row also has
    // characters of two and three UTF-8 bytes in its station name.
    ASSERT_NE(expected.out.find("V\xC3\xA5le \xE9\x9B\xA8,30,20,20,10,1,\0,69.98484848484848,70,"s),
              std::string::npos)
        << expected.out;
    // A character of four UTF-8 bytes, a surrogate pair in UTF-16. The cell is quoted for its
    // comma.
    ASSERT_NE(expected.out.find("\"Hill, \xF0\x9F\x94\xA5\",20.5,30,10,3,5,"), std::string::npos)
        << expected.out;
    for (const char* name : {"utf16le-bom.csv", "utf16be-bom.csv"}) {
        for (const bool fromFile : {true, false}) {
            // A file is opened by the program itself and standard input is handed to it, so both
            // ways in must recognise the byte order mark.
            const ProgramRun run = fromFile ? RunVeldraRate(scratch, {TestTablePath(name).string()})
                                            : RunVeldraRate(scratch, {}, TestTable(name));
            EXPECT_EQ(run.out, expected.out) << name;
            // Messages are compared too, so the line numbers of refused rows must be those of the
            // UTF-8 table.
            EXPECT_EQ(run.err, expected.err) << name;
            EXPECT_EQ(run.status, expected.status) << name;
        }
    }
}

// Excel, where "," is the decimal separator, exports ";" between cells and
// "20,5" for a reading. The options read such a table as the window reads
// its fields under those regional settings; the output stays as always,
// "," between cells and "." in the index, the readings' cells as read.
TEST(VeldraRate, SemicolonTablesWithDecimalCommas) {
    // The same readings, with ';' and decimal commas and with ',' and points.
    const std::string semicolons = TestTable("semicolon-decimal-comma.csv");
    const std::string commas = TestTable("comma-decimal-point.csv");
    const std::string tabs = TestTable("tab-separated.csv");
    ScratchFolder scratch;
    // The expected rows are taken from this run with ',' and points, so the cases below state that
    // the indexes do not depend on how the readings were written.
    const ProgramRun asCommas = RunVeldraRate(scratch, {}, commas);
    ASSERT_EQ(asCommas.status, 0) << asCommas.err;
    const std::string header = "station,temperature,humidity,wind,days_since_rain,rainfall," +
                               std::string(kResultsHeader) + "\n";
    const std::string vale =
        "Vale,30,20,20,10,1,69.98484848484848,70,Orange,32,Very Uncomfortable,\n";
    // Checks where the Hill row starts, because it is cut out by length next.
    ASSERT_EQ(asCommas.out.substr(0, header.size() + vale.size()), header + vale);
    // The comma table's Hill row, with its readings' cells as read.
    std::string hill = asCommas.out.substr(header.size() + vale.size());
    // The 17 characters checked here and the four of ",2.5" after them make 21, the place where
    // the results begin. The next line replaces those 21 characters by cells with decimal commas,
    // which the output must quote, and keeps the results.
    ASSERT_EQ(hill.substr(0, 17), "Hill,20.5,30,10,3");
    hill = "Hill,\"20,5\",30,10,3,\"2,5\"" + hill.substr(21);
    // The hint names the delimiter that would make reading columns appear. Such a run ends with
    // status 2 and no output.
    const std::string wrongDelimiter =
        "veldra-rate: the header has no column 'temperature', but has reading columns when split "
        "at ';': try --delimiter ';'\n";

    // Delimiter and decimal separator are independent: giving ';' alone still refuses 20,5, and
    // giving ',' as the decimal separator refuses 20.5 in a comma table. The Vale row has whole
    // numbers and is rated in these cases. In the last case a split at ';' gives temperature as
    // the one reading name, which is not enough for a hint.
    const struct {
        const char* what;
        std::string table;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"no options", semicolons, {}, 2, "", wrongDelimiter},
        {"the delimiter only: the window refuses 20,5 where '.' is the separator",
         semicolons,
         {"--delimiter", ";"},
         1,
         header + vale +
             "Hill,\"20,5\",30,10,3,\"2,5\",,,,,,\"'20,5' is not a valid floating point value\"\n",
         "veldra-rate: 1 of 2 rows could not be rated (line 3)\n"},
        {"both options",
         semicolons,
         {"--delimiter", ";", "--decimal-separator", ","},
         0,
         header + vale + hill,
         ""},
        {"a comma table read with ',' as the decimal separator",
         commas,
         {"--decimal-separator", ","},
         1,
         header + vale + "Hill,20.5,30,10,3,2.5,,,,,,'20.5' is not a valid floating point value\n",
         "veldra-rate: 1 of 2 rows could not be rated (line 3)\n"},
        {"a comma table read with ';'",
         commas,
         {"--delimiter", ";"},
         2,
         "",
         "veldra-rate: the header has no column 'temperature', but has reading columns when "
         "split at ',': try --delimiter ','\n"},
        {"a tab-separated table",
         tabs,
         {"--delimiter", "\\t"},
         0,
         "temperature,humidity,wind,days_since_rain,rainfall," + std::string(kResultsHeader) +
             "\n30,20,20,10,1,69.98484848484848,70,Orange,32,Very Uncomfortable,\n",
         ""},
        {"a tab-separated table read with ','",
         tabs,
         {},
         2,
         "",
         "veldra-rate: the header has no column 'temperature', but has reading columns when "
         "split at '\\t': try --delimiter '\\t'\n"},
        {"a header with one reading name as a cell gets no hint",
         "temperature;humidity,wind\n",
         {},
         2,
         "",
         "veldra-rate: the header has no column 'temperature'\n"},
    };
    for (const auto& c : cases) {
        for (const bool fromFile : {true, false}) {
            std::vector<std::string> arguments = c.arguments;
            if (fromFile) {
                // Write replaces the file of the case before, so one name serves the whole loop.
                // The input name goes after the options.
                arguments.push_back(scratch.Write("table.csv", c.table));
            }
            // With a file given, standard input is empty, so the expected rows can come only from
            // the file.
            const ProgramRun run = RunVeldraRate(scratch, arguments, fromFile ? "" : c.table);
            EXPECT_EQ(run.status, c.status) << c.what;
            EXPECT_EQ(run.out, c.out) << c.what;
            EXPECT_EQ(run.err, c.err) << c.what;
        }
    }
}

// Every table of tests/tables, written through -o as the page exports it:
// veldra-rate, with any number of jobs, writes what RateBuffer (the page's
// rating in memory) makes of the table's UTF-8 text, and exits and says
// alike. The tables of ';' or tabs are left out: the page reads ',' tables
// only, and veldra-rate refuses them without its options with a hint about
// those options (SemicolonTablesWithDecimalCommas).
// The rating in memory (the page's) reads a table's own bytes as veldra-rate
// does: UTF-16 too, and a ';' table is refused with the same hint.
TEST(VeldraRate, WritesForEveryTestTableWhatTheRatingInMemoryWrites) {
    // The tables are found by listing the folder, so a new .csv file there is tested without a
    // change here.
    const std::vector<std::string> names = TestTableNames();
    // An empty list would let the loop pass without comparing anything.
    ASSERT_FALSE(names.empty()) << "no tables in " << VELDRA_TEST_TABLES;
    ScratchFolder scratch;
    for (const std::string& name : names) {
        const std::string path = TestTablePath(name).string();
        const std::string bytes = TestTable(name);
        for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::JsonLines}) {
            const bool csv = format == OutputFormat::Csv;
            const std::string what = name + (csv ? " as CSV" : " as JSON Lines");
            const std::filesystem::path output = scratch.Path() / "rated";
            // The path is the same for each run. Without this, a run that writes no file would be
            // judged by the output of the run before it.
            std::filesystem::remove(output);
            // One run a table, on two jobs: every job count writes the same
            // bytes (ParallelRating), and every table four times over would
            // cost the sanitizer stage a minute.
            const ProgramRun run =
                RunVeldraRateOnce(scratch, {"--jobs", "2", "--format", csv ? "csv" : "jsonl", "-o",
                                            output.string(), path});
            // The third argument is how messages refer to the table; the quoted path is what the
            // program prints for a file, so the messages can be compared as they are.
            const BufferRating rated = RateBuffer(bytes, format, "'" + path + "'");
            EXPECT_EQ(run.status, rated.status) << what << "\n" << run.err;
            // When the table cannot be rated there is no file, and the comparison is then with an
            // empty string: the rating in memory must not return a partial table either.
            const std::string written =
                std::filesystem::exists(output) ? ScratchFolder::Read(output) : "";
            // Written as EXPECT_TRUE of an equality, as EXPECT_EQ would print both tables in full
            // on a failure.
            EXPECT_TRUE(written == rated.output) << what << ": the outputs differ";
            // The three branches follow the status. A table that cannot be rated has its message
            // compared whole; refused rows have only the start compared, as the list of lines
            // comes after it; otherwise standard error must be empty, which also rules out a note
            // about missing markers.
            if (rated.status == kCannotRate) {
                EXPECT_EQ(run.err, rated.message + "\n") << what;
            } else if (rated.status == kSomeRowsRefused) {
                EXPECT_TRUE(run.err.starts_with("veldra-rate: " + std::to_string(rated.refused) +
                                                " of " + std::to_string(rated.rows) +
                                                " rows could not be rated"))
                    << what << ": " << run.err;
            } else {
                EXPECT_EQ(run.err, "") << what;
                // Ties the count to the status: no refused rows when the status is neither of the
                // two above.
                EXPECT_EQ(rated.refused, 0u) << what;
            }
        }
    }
}

// An index or discomfort index that leaves the 32-bit range it is held in is
// refused as one beyond 64 bits is; it once wrapped into another rating
// (-2.2e9 degrees came out as 2061634002, Red). Large values still held are
// rated as before.
TEST(VeldraRate, IndexesBeyondThirtyTwoBitsAreRefusedNotWrapped) {
    // Rows 1 to 3 of the table are beyond the range and rows 4 and 5 within it. The places used
    // are 6 for the rating, 7 for the danger class and 10 for the error.
    ScratchFolder scratch;
    const std::string path = TestTablePath("index-beyond-32-bits.csv").string();
    const ProgramRun run = RunVeldraRate(scratch, {path});
    EXPECT_EQ(run.status, kSomeRowsRefused) << run.err;
    // Plain cells: the readings, then fdi, rating, danger_class, discomfort,
    // comfort_class and error.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsOf(line);
        for (std::string cell; std::getline(cellsOf, cell, ',');) {
            cells.push_back(cell);
        }
        // getline gives no cell for the empty text after a last comma, so a rated row, whose error
        // is empty, comes out one cell short. Padding to five readings and six results makes index
        // 10 valid for each row.
        cells.resize(11);
        rows.push_back(cells);
    }
    // The header and six rows, checked before rows are indexed.
    ASSERT_EQ(rows.size(), 7u) << run.out;
    for (std::size_t i = 1; i <= 3; ++i) {
        // The refusal carries the text of a failed floating point operation, and the rating cell
        // stays empty instead of holding a wrapped number.
        EXPECT_EQ(rows[i][10], "Invalid floating point operation") << rows[i][0];
        EXPECT_EQ(rows[i][6], "") << rows[i][0] << ": no rating";
    }
    // A 32-bit integer reaches down to -2147483648, so this value still fits and the row is rated,
    // however unreal the reading.
    EXPECT_EQ(rows[4][6], "-1015151476") << "held in range, far below zero";
    EXPECT_EQ(rows[4][7], "") << "no class below zero";
    EXPECT_EQ(rows[5][7], "Red");
    EXPECT_EQ(rows[5][10], "");
}

// The rows of issue 35: rated as ever without --missing, refused with the
// missing reading named when -999 is a marker, on any number of jobs
// (RunVeldraRate compares 1, 2, 7 and the default), in CSV and JSON Lines.
TEST(VeldraRate, MissingMarkersRefuseTheirRows) {
    // The same file is run first without markers and then with them, which shows that the option
    // alone decides whether -999 is a reading.
    ScratchFolder scratch;
    const std::string table = std::string(kReadingsHeader) + "25,-999,20,5,3\n"
                                                             "25,40,-999,5,3\n"
                                                             "-999,40,20,5,3\n"
                                                             "25,40,20,5,3\n";
    const std::string file = scratch.Write("issue.csv", table);
    // Without the option -999 is a number like others: as humidity it yields an index of 466,
    // class Red, and as temperature one of -982 with no class.
    ProgramRun run = RunVeldraRate(scratch, {file});
    EXPECT_EQ(run.status, 0) << run.err;
    // Inserts the result names before the header's final line break, at size - 1, rather than
    // after it.
    EXPECT_EQ(run.out, std::string(kReadingsHeader)
                               .insert(std::string(kReadingsHeader).size() - 1,
                                       std::string(",") + kResultsHeader) +
                           "25,-999,20,5,3,466.33333333333337,466,Red,-115,Comfortable,\n"
                           "25,40,-999,5,3,42.03030303030303,42,Green,29,Moderate Uncomfortable,\n"
                           "-999,40,20,5,3,-982.4848484848484,-982,,-1336,Comfortable,\n"
                           "25,40,20,5,3,57.03030303030303,57,Yellow,29,Moderate Uncomfortable,\n");

    // Each message names the reading that is missing, and the marker stays in its cell. The three
    // rows are next to each other, so one search finds them together.
    const std::string refused = "25,-999,20,5,3,,,,,,the humidity reading is missing\n"
                                "25,40,-999,5,3,,,,,,the wind reading is missing\n"
                                "-999,40,20,5,3,,,,,,the temperature reading is missing\n";
    // A number marker is compared by value: -999, -9.99e2 and " -999.0 " name the same one. The
    // forms also cover a value that starts with a dash as a separate argument and one joined by
    // "=", and an additional text marker that matches nothing here.
    for (const std::vector<std::string>& markers : {std::vector<std::string>{"--missing", "-999"},
                                                    {"--missing=-9.99e2"},
                                                    {"--missing", "NA", "--missing", " -999.0 "}}) {
        std::vector<std::string> arguments = markers;
        arguments.push_back(file);
        run = RunVeldraRate(scratch, arguments);
        EXPECT_EQ(run.status, 1) << markers.back();
        EXPECT_TRUE(run.out.find(refused) != std::string::npos) << markers.back() << "\n"
                                                                << run.out;
        // The row without a marker is still rated, with the same 57 as before.
        EXPECT_TRUE(run.out.ends_with(",57,Yellow,29,Moderate Uncomfortable,\n")) << run.out;
        EXPECT_EQ(run.err, "veldra-rate: 3 of 4 rows could not be rated (lines 2, 3, 4)\n");
    }

    run = RunVeldraRate(scratch, {"--format", "jsonl", "--missing", "-999", file});
    EXPECT_EQ(run.status, 1);
    // The marker appears as a string in the wind key while the five results are null, as for other
    // refused rows.
    EXPECT_NE(run.out.find("\"wind\":\"-999\",\"days_since_rain\":\"5\",\"rainfall\":\"3\","
                           "\"fdi\":null,\"rating\":null,\"danger_class\":null,\"discomfort\":null,"
                           "\"comfort_class\":null,\"error\":\"the wind reading is missing\"}"),
              std::string::npos)
        << run.out;
}

// Text markers match whole cells after the spaces a number may have, and
// number markers take the table's decimal separator; rows without a marker
// come out as without --missing.
TEST(VeldraRate, MissingMarkersOfEveryKind) {
    // Runs the table with and without the markers: the errors are compared with a list, and the
    // rows that hold no marker with the plain run.
    ScratchFolder scratch;
    const std::string table = "station;temperature;humidity;wind;days_since_rain;rainfall\n"
                              "Hill;30;20;20;5;3\n"
                              "Vale; NA ;20;20;5;3\n"
                              "Vale;30;n/a;20;5;3\n"
                              "Ridge;30;20;-99,0;5;3\n"
                              "Ridge;30;20;20;;3\n"
                              "Ridge;30;20;20;5;na\n";
    const std::string file = scratch.Write("semicolons.csv", table);
    const std::vector<std::string> options{"--delimiter", ";", "--decimal-separator", ","};
    std::vector<std::string> arguments = options;
    // Four markers in one command. The empty one matches an empty cell, and -99 matches the cell
    // "-99,0" because its comma is read as the decimal separator.
    for (const char* marker : {"NA", "n/a", "-99", ""}) {
        arguments.insert(arguments.end(), {"--missing", marker});
    }
    arguments.push_back(file);
    const ProgramRun run = RunVeldraRate(scratch, arguments);
    std::vector<std::string> plainArguments = options;
    plainArguments.push_back(file);
    const ProgramRun plain = RunVeldraRate(scratch, plainArguments);
    // One entry for each data row, in order. The first row has no marker; the last holds "na",
    // which the marker NA does not match, so it is refused as an invalid number instead.
    const std::vector<std::string> errors{
        "",
        "the temperature reading is missing",
        "the humidity reading is missing",
        "the wind reading is missing",
        "the days_since_rain reading is missing",
        "'na' is not a valid floating point value", // markers match case and all
    };
    const Table rated = ParseCsv(scratch, run.out);
    const Table rows = ParseCsv(scratch, plain.out);
    ASSERT_EQ(rated.size(), errors.size() + 1) << run.out;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        // The error is the last cell of a row; i + 1 skips the header.
        EXPECT_EQ(rated[i + 1].back(), errors[i]) << i;
    }
    EXPECT_EQ(rated[1], rows[1]);
    // Row 6 is refused in both runs, and for the same reason, so the markers leave it alone as
    // they do the rated row 1.
    EXPECT_EQ(rated[6], rows[6]);
    EXPECT_EQ(run.err, "veldra-rate: 5 of 6 rows could not be rated (lines 3, 4, 5, 6, 7)\n");
}

// A reading column that holds one of -99, -999, -9999, 999 or 9999 in at
// least 1 % of its rows, more than any other of them, gets a note naming
// the option, unless --missing already names it; nothing is refused for it.
TEST(VeldraRate, NotesAColumnThatSeemsToMarkMissingReadings) {
    ScratchFolder scratch;
    // Builds a table in which the first rows take their humidity from the list and the others have
    // 20. The rainfall value goes into rows 0, 3, 6 and so on, which makes 50 rows of 150.
    const auto tableOf = [](std::size_t rows, const std::vector<std::string>& humidity,
                            const std::string& rainfall) {
        std::string text = "date,temperature,humidity,wind,days_since_rain,rainfall\n";
        for (std::size_t i = 0; i < rows; ++i) {
            text += "2024-01-" + std::to_string(i % 28 + 1) + ",30," +
                    (i < humidity.size() ? humidity[i] : std::string("20")) + ",20,5," +
                    (i % 3 == 0 ? rainfall : std::string("3")) + "\n";
        }
        return text;
    };
    // Three spellings of -999 against two cells of -9999. They count as one number, so -999 leads
    // with 3 rows of 150, above the 1.5 that 1 % asks for. In the rainfall column -99 fills 50
    // rows.
    const std::string file = scratch.Write(
        "marked.csv", tableOf(150, {"-999", " -999.0", "-9.99e2", "-9999", "-9999"}, "-99"));
    ProgramRun run = RunVeldraRate(scratch, {file});
    EXPECT_EQ(run.status, 0) << "nothing is refused";
    // One note a column at most, in the order of the columns, and each uses the plain form of the
    // number whatever the cells look like.
    EXPECT_EQ(run.err, "veldra-rate: note: 'humidity' holds -999 in 3 of 150 rows; if it marks a "
                       "missing reading, give --missing -999\n"
                       "veldra-rate: note: 'rainfall' holds -99 in 50 of 150 rows; if it marks a "
                       "missing reading, give --missing -99\n");

    run = RunVeldraRate(scratch, {"--format", "jsonl", "--missing", "-99.0", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.ends_with(" rows could not be rated (lines 2, 5, 8, 11, 14, ...)\n"
                                  "veldra-rate: note: 'humidity' holds -999 in 3 of 150 rows; if "
                                  "it marks a missing reading, give --missing -999\n"))
        << run.err;

    // With -999 named, -9999 is what the column holds most of those left.
    run = RunVeldraRate(scratch, {"--missing", "-999", "--missing", "NA", file});
    EXPECT_EQ(run.err, "veldra-rate: 3 of 150 rows could not be rated (lines 2, 3, 4)\n"
                       "veldra-rate: note: 'humidity' holds -9999 in 2 of 150 rows; if it marks a "
                       "missing reading, give --missing -9999\n"
                       "veldra-rate: note: 'rainfall' holds -99 in 50 of 150 rows; if it marks a "
                       "missing reading, give --missing -99\n");

    // Below 1 % of the rows: no note.
    const std::string rare = scratch.Write("rare.csv", tableOf(201, {"-999", "-999"}, "3"));
    run = RunVeldraRate(scratch, {rare});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");

    // The page's rating in memory finds the same, and with the same markers
    // writes the same bytes.
    BufferOptions options;
    // The marker is given as text, as on the command line.
    options.missing = {"-999"};
    const BufferRating inMemory = RateBuffer(ScratchFolder::Read(file), OutputFormat::Csv, options);
    run = RunVeldraRate(scratch, {"--missing", "-999", file});
    EXPECT_TRUE(inMemory.output == run.out);
    EXPECT_EQ(inMemory.status, run.status);
    // The list is checked for its size before its elements are used. It holds the humidity column
    // first, as the program's notes do.
    ASSERT_EQ(inMemory.likelyMarkers.size(), 2u);
    // DescribeLikelyMarker gives the part of the note both share; the advice about --missing is
    // not in it.
    EXPECT_EQ(DescribeLikelyMarker(inMemory.likelyMarkers[0]),
              "'humidity' holds -9999 in 2 of 150 rows");
    EXPECT_EQ(DescribeLikelyMarker(inMemory.likelyMarkers[1]),
              "'rainfall' holds -99 in 50 of 150 rows");
}

// These values are refused while the command line is read, so the message ends with the pointer to
// --help and nothing is written, although the input itself is a valid header.
TEST(VeldraRate, DelimiterAndDecimalSeparatorMustBeUsable) {
    ScratchFolder scratch;
    // One rule text for five different faults: an empty value, two characters, a quote, a line
    // break, and a character outside ASCII that takes two bytes.
    const std::string delimiterRule =
        "must be one ASCII character other than a quote or a line break, or \\t";
    // The decimal separator has a closed set of values, the point and the comma; the braces list
    // them with a comma between, which gives {.,,}.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"--delimiter", ""}, "--delimiter: " + delimiterRule},
        {{"--delimiter", ";;"}, "--delimiter: " + delimiterRule},
        {{"--delimiter", "\""}, "--delimiter: " + delimiterRule},
        {{"--delimiter", "\n"}, "--delimiter: " + delimiterRule},
        {{"--delimiter", "\xC2\xA7"}, "--delimiter: " + delimiterRule},
        {{"--decimal-separator", ";"}, "--decimal-separator: ; not in {.,,}"},
        {{"--decimal-separator", ".."}, "--decimal-separator: .. not in {.,,}"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunVeldraRateOnce(scratch, c.arguments, kReadingsHeader);
        // arguments[1] is the refused value, which tells the cases apart in a failure message.
        EXPECT_EQ(run.status, 2) << c.arguments[1];
        EXPECT_EQ(run.err, "veldra-rate: " + c.err + "\n" + kTryHelp) << c.arguments[1];
        EXPECT_EQ(run.out, "");
    }
}

TEST(VeldraRate, JobsMustBeAPositiveNumber) {
    ScratchFolder scratch;
    // The values next to both ends of the range, 0 and 257, then a negative number and a word. A
    // word gets the same range message as a number outside it.
    for (const char* jobs : {"0", "-1", "257", "two"}) {
        // RunVeldraRateOnce is used because the job count is itself under test here, while
        // RunVeldraRate compares several counts of its own.
        const ProgramRun run = RunVeldraRateOnce(scratch, {"--jobs", jobs}, kReadingsHeader);
        EXPECT_EQ(run.status, 2) << jobs;
        EXPECT_EQ(run.err, "veldra-rate: --jobs: Value " + std::string(jobs) +
                               " not in range 1 to 256\n" + kTryHelp);
        EXPECT_EQ(run.out, "");
    }
}

TEST(VeldraRate, HelpAndVersion) {
    ScratchFolder scratch;
    ProgramRun run = RunVeldraRate(scratch, {"--help"});
    EXPECT_EQ(run.status, 0);
    // Looks for the option names and section words rather than the whole text, so the wording of
    // the help can change without breaking the test.
    for (const char* part :
         {"Usage", "INPUT", "--output", "--format", "--delimiter", "--decimal-separator",
          "--missing", "--jobs", "--version", "Exit status"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    }
    run = RunVeldraRate(scratch, {"--version"});
    EXPECT_EQ(run.status, 0);
    // The whole output is the program's name, the VELDRA_VERSION this test was built with and a
    // line break, so the program and the test must be built with the same value.
    EXPECT_EQ(run.out, std::string("veldra-rate ") + VELDRA_VERSION + "\n");
}

} // namespace
} // namespace veldra
