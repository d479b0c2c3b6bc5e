// Rating with several jobs, in the process: random tables cut into blocks
// of every size, read in whole or failing part-way, must come out as they
// do with one job, byte for byte, with the same messages and exit status.
#include "cli/BlockSplitter.h"
#include "cli/RateTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace veldra {
namespace {

// A temporary file read back whole.
class ScratchFile {
public:
    ScratchFile() : file_(std::tmpfile(), &std::fclose) {}
    std::FILE* Stream() const { return file_.get(); }
    int Descriptor() const { return ::fileno(file_.get()); }
    std::string Contents() const {
        std::fflush(file_.get());
        std::string text(static_cast<std::size_t>(::lseek(Descriptor(), 0, SEEK_END)), '\0');
        const ssize_t got = ::pread(Descriptor(), text.data(), text.size(), 0);
        return got == static_cast<ssize_t>(text.size()) ? text : "(cannot read back)";
    }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

// How the table arrives: in reads as large as asked for, or in short reads
// with the input pausing at random between them, as from a pipe fed
// slowly; with `failAt`, reading fails once that many bytes are given, as
// a disk's error would.
struct Arrival {
    bool pausing = false;
    std::optional<std::size_t> failAt;
};

ByteSource Source(const std::string& text, const Arrival& arrival,
                  const std::shared_ptr<std::mt19937>& random) {
    return [text, arrival, random, given = std::size_t{0}](char* into, std::size_t size) mutable {
        const std::size_t end = std::min(text.size(), arrival.failAt.value_or(text.size()));
        if (given == end && arrival.failAt && *arrival.failAt < text.size()) {
            throw InputError("cannot read 'readings.csv': Input/output error");
        }
        if (arrival.pausing) {
            size = std::min(size, std::uniform_int_distribution<std::size_t>(1, 300)(*random));
        }
        const std::size_t n = std::min(size, end - given);
        std::memcpy(into, text.data() + given, n);
        given += n;
        return n;
    };
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

Outcome Rate(const std::string& table, RateOptions options, const Arrival& arrival = {}) {
    options.input = "readings.csv";
    ScratchFile out;
    ScratchFile err;
    const auto random = std::make_shared<std::mt19937>(static_cast<unsigned>(table.size()));
    std::function<bool()> inputReady;
    if (arrival.pausing) {
        inputReady = [random] { return (*random)() % 2 == 0; };
    }
    Outcome outcome;
    outcome.status = RateTable(options, Source(table, arrival, random), out.Descriptor(),
                               err.Stream(), inputReady);
    outcome.out = out.Contents();
    outcome.err = err.Contents();
    return outcome;
}

// Random tables with what makes reading hard: quoted cells with commas,
// quotes and every kind of line break, rows ended by LF, CR LF and CR alone,
// empty lines, a byte order mark at the start and bytes like one at the
// start of a row, rows of the wrong width, readings that cannot be rated,
// long cells, and tables that end malformed or without a line break.
class TableMaker {
public:
    explicit TableMaker(unsigned tableNumber) : random_(tableNumber) {}

    std::string Make() {
        std::string text = Chance(8) ? "\xEF\xBB\xBF" : "";
        std::vector<std::string> header{"temperature", "humidity", "wind", "days_since_rain",
                                        "rainfall"};
        for (int extra = Pick(0, 3); extra > 0; --extra) {
            header.push_back(Chance(3) ? "note, " + std::to_string(extra)
                                       : "c" + std::to_string(extra));
        }
        std::shuffle(header.begin(), header.end(), random_);
        if (Chance(20)) {
            text += "\n\r\n"; // empty lines before the header
        }
        AddRow(text, header);
        for (int rows = Pick(0, 400); rows > 0; --rows) {
            if (Chance(15)) {
                text += LineBreak();
            }
            std::vector<std::string> cells;
            std::size_t width = header.size();
            if (Chance(12)) {
                width = static_cast<std::size_t>(Pick(1, static_cast<int>(header.size()) + 3));
            }
            for (std::size_t i = 0; i < width; ++i) {
                cells.push_back(Cell());
            }
            if (Chance(30)) {
                cells[0] = "\xEF\xBB\xBF" + cells[0];
            }
            AddRow(text, cells);
        }
        switch (Pick(0, 9)) {
        case 0:
            text += "30,\"20,20,3,5\n"; // a quote never closed
            break;
        case 1:
            text += "30,2\"0,20,3,5\n"; // a quote inside a plain cell
            break;
        case 2:
            text += "\"30\"x,20,20,3,5\n"; // text after a closing quote
            break;
        case 3:
            text += "30,20,20,3,5"; // no line break at the end
            break;
        default:
            break;
        }
        return text;
    }

private:
    int Pick(int least, int most) {
        return std::uniform_int_distribution<int>(least, most)(random_);
    }
    bool Chance(int in) { return Pick(1, in) == 1; }

    std::string LineBreak() {
        static const char* const kBreaks[] = {"\n", "\n", "\r\n", "\r"};
        return kBreaks[Pick(0, 3)];
    }

    std::string Cell() {
        static const char* const kCells[] = {"30",  "20",    "0",    "-5",   "12.5",        "71",
                                             "",    "x",     "2,5",  "3e2",  "1e400",       " 7",
                                             "100", "45.25", "a\"b", "Vale", "Hill, North", "-999",
                                             "9999"};
        std::string cell = kCells[Pick(0, std::size(kCells) - 1)];
        if (Chance(10)) {
            cell += "line\n" + LineBreak() + "break\r";
        }
        if (Chance(60)) {
            cell.append(static_cast<std::size_t>(Pick(100, 3000)), Chance(2) ? 'y' : '"');
        }
        return cell;
    }

    void AddRow(std::string& text, const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                text += ',';
            }
            const std::string& cell = cells[i];
            if (cell.find_first_of(",\"\r\n") == std::string::npos && !Chance(10)) {
                text += cell;
                continue;
            }
            text += '"';
            for (const char c : cell) {
                text += c == '"' ? std::string("\"\"") : std::string(1, c);
            }
            text += '"';
        }
        text += LineBreak();
    }

    std::mt19937 random_;
};

void ExpectAlike(const Outcome& got, const Outcome& expected, const std::string& what) {
    EXPECT_EQ(got.status, expected.status) << what;
    EXPECT_EQ(got.err, expected.err) << what;
    // The texts can be long: say where they part rather than print them.
    const auto parting =
        std::mismatch(got.out.begin(), got.out.end(), expected.out.begin(), expected.out.end());
    EXPECT_TRUE(got.out == expected.out)
        << what << ": the output differs from byte " << (parting.first - got.out.begin()) << " of "
        << expected.out.size();
}

TEST(ParallelRating, RandomTablesComeOutAsWithOneJob) {
    for (unsigned tableNumber = 1; tableNumber <= 60; ++tableNumber) {
        const std::string table = TableMaker(tableNumber).Make();
        RateOptions options;
        options.format = tableNumber % 3 == 0 ? OutputFormat::JsonLines : OutputFormat::Csv;
        // Markers of each kind in every other table; the notes of the
        // others' -999 and 9999 are said alike too.
        if (tableNumber % 2 == 0) {
            options.missing = {"-5", "x", "", "9.999e3"};
        }
        const Outcome one = Rate(table, options);
        for (const std::size_t blockSize : {1, 7, 100, 2000, 1 << 19}) {
            for (const unsigned jobs : {2u, 7u}) {
                for (const bool pausing : {false, true}) {
                    options.jobs = jobs;
                    options.blockSize = blockSize;
                    ExpectAlike(Rate(table, options, {pausing, std::nullopt}), one,
                                "table " + std::to_string(tableNumber) + ", " +
                                    std::to_string(jobs) + " jobs, blocks of " +
                                    std::to_string(blockSize) + (pausing ? ", input pausing" : ""));
                }
            }
        }
    }
}

// Reading that fails part-way stops the run where it stops one job: on the
// rows whole before the failure, or on malformed text read before it.
TEST(ParallelRating, AReadFailureStopsTheRunWhereItStopsOneJob) {
    for (unsigned tableNumber = 100; tableNumber <= 130; ++tableNumber) {
        const std::string table = TableMaker(tableNumber).Make();
        std::mt19937 random(tableNumber);
        for (int cut = 0; cut < 6; ++cut) {
            const std::size_t failAt =
                std::uniform_int_distribution<std::size_t>(0, table.size())(random);
            RateOptions options;
            const Outcome one = Rate(table, options, {false, failAt});
            for (const std::size_t blockSize : {1, 50, 3000}) {
                options.jobs = 3;
                options.blockSize = blockSize;
                ExpectAlike(Rate(table, options, {false, failAt}), one,
                            "table " + std::to_string(tableNumber) + " failing at byte " +
                                std::to_string(failAt) + ", blocks of " +
                                std::to_string(blockSize));
            }
        }
    }
}

// The splitter's blocks put together give the input back, and each but the
// last ends a record: no quote left open, and the line break whole.
TEST(BlockSplitter, BlocksEndOnRecordsAndGiveTheInputBack) {
    for (unsigned tableNumber = 200; tableNumber <= 240; ++tableNumber) {
        const std::string table = TableMaker(tableNumber).Make();
        for (const std::size_t blockSize : {1, 9, 300}) {
            BlockSplitter splitter(Source(table, {}, nullptr), blockSize);
            std::string joined;
            TableBytes block;
            BlockSplitter::Cut cut;
            while ((cut = splitter.Next(block)) == BlockSplitter::Cut::Block) {
                const std::string text(block.begin(), block.end());
                const bool last = joined.size() + text.size() == table.size();
                joined += text;
                if (last) {
                    continue;
                }
                const std::string what = "table " + std::to_string(tableNumber) +
                                         ", block ending at " + std::to_string(joined.size());
                EXPECT_GE(text.size(), blockSize) << what;
                EXPECT_EQ(std::count(joined.begin(), joined.end(), '"') % 2, 0) << what;
                EXPECT_TRUE(text.ends_with('\n') || text.ends_with('\r')) << what;
                if (text.ends_with('\r')) {
                    EXPECT_NE(table[joined.size()], '\n') << what; // a CR LF kept whole
                }
            }
            if (cut == BlockSplitter::Cut::Stop) {
                // A record longer than the longest block: the rest follows in order.
                const ByteSource rest = splitter.Rest();
                char buffer[4096];
                for (std::size_t got; (got = rest(buffer, sizeof buffer)) > 0;) {
                    joined.append(buffer, got);
                }
            }
            EXPECT_TRUE(joined == table) << "table " << tableNumber << ", blocks of " << blockSize;
        }
    }
}

} // namespace
} // namespace veldra
