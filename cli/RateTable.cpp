#include "cli/RateTable.h"

#include "cli/BlockRater.h"
#include "cli/BlockSplitter.h"
#include "cli/OutputFile.h"
#include "cli/ProgressLine.h"
#include "cli/RatingPool.h"
#include "cli/SystemFiles.h"
#include "rating/MarkerSurvey.h"
#include "rating/ReadingColumns.h"
#include "rating/RowRater.h"
#include "table/BufferedOutput.h"
#include "table/CsvReader.h"
#include "table/MakeRowWriter.h"
#include "table/TableHeader.h"
#include "table/Utf16Input.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unistd.h>
#include <utility>
#include <vector>

namespace veldra {

namespace {

constexpr std::size_t kRefusedLinesListed = RatedBlock::kRefusedLinesListed;
// Rows between looks at the clock for the progress line.
constexpr std::uint64_t kProgressStride = 4096;

class InputFile {
public:
    explicit InputFile(const std::string& name) {
        if (name == "-") {
            return;
        }
        fd_ = system_files::OpenForReading(name);
        if (fd_ < 0) {
            throw InputError("cannot open '" + name + "': " + system_files::LastFailure());
        }
        owned_ = true;
    }
    ~InputFile() {
        if (owned_) {
            ::close(fd_);
        }
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int Descriptor() const { return fd_; }

private:
    int fd_ = STDIN_FILENO;
    bool owned_ = false;
};

std::string Describe(const std::string& name) {
    return name == "-" ? "standard input" : "'" + name + "'";
}

struct RunCounts {
    std::uint64_t rows = 0;
    std::uint64_t refused = 0;
    std::vector<std::uint64_t> firstRefusedLines;
    // Reading columns that seem to mark missing readings with a number the
    // options do not name.
    std::vector<LikelyMarker> likelyMarkers;
    // Set when a run that fails has written rows where they stay: the input
    // line after which they stop.
    std::optional<std::uint64_t> outputEndsAfterLine;
};

bool NamesStandardStream(const std::string& name) {
    return name.empty() || name == "-";
}

// Where the table comes from and goes, when not from and to the files the
// options name.
struct GivenStreams {
    std::optional<ByteSource> input;
    std::optional<int> outputFd;
    std::function<bool()> inputReady;
};

// A table's header, and where its rows come from: one reader on this
// thread, or a splitter into blocks with the first block (header included).
struct TableStart {
    std::vector<std::string> header;
    std::uint64_t headerEndLine = 0;
    std::unique_ptr<CsvReader> reader;
    std::unique_ptr<BlockSplitter> splitter;
    std::unique_ptr<RatedBlock> firstBlock;
};

TableStart ReadHeader(const RateOptions& options, ByteSource source,
                      std::function<bool()> inputReady) {
    TableStart start;
    if (options.jobs > 1) {
        start.splitter = std::make_unique<BlockSplitter>(std::move(source), options.blockSize,
                                                         std::move(inputReady));
        start.firstBlock = std::make_unique<RatedBlock>();
        start.firstBlock->startsTable = true;
        TableBytes& first = start.firstBlock->input;
        if (start.splitter->Next(first) == BlockSplitter::Cut::Block) {
            CsvReader reader(ReadBytes(first), first.size() + 1, options.delimiter);
            if (reader.Next()) {
                start.header.assign(reader.Fields().begin(), reader.Fields().end());
                start.headerEndLine = reader.EndLine();
                return start;
            }
        }
        // No header in the first block (empty lines only, or none cut):
        // the table is read in order.
        source = start.splitter->Rest(std::move(first));
        start.splitter.reset();
        start.firstBlock.reset();
    }
    start.reader = std::make_unique<CsvReader>(std::move(source), CsvReader::kDefaultBlockSize,
                                               options.delimiter);
    if (!start.reader->Next()) {
        throw InputError(Describe(options.input) + " is empty: a header row is needed");
    }
    // The reader's fields last only until the next record.
    start.header.assign(start.reader->Fields().begin(), start.reader->Fields().end());
    start.headerEndLine = start.reader->EndLine();
    return start;
}

// Writes the rated rows in the table's order, and counts them.
class RatedRows {
public:
    RatedRows(BufferedOutput& out, RowWriter& writer, const ReadingColumns& columns,
              const RateOptions& options, std::optional<ProgressLine>& progress, RunCounts& counts,
              std::uint64_t headerEndLine)
        : out_(out), writer_(writer), columns_(columns), options_(options), progress_(progress),
          counts_(counts), lastLine_(headerEndLine), survey_(options.decimalSeparator) {}

    // Rates and writes every row `reader` gives, whose lines follow
    // `lineBase` lines of the table.
    void RateAll(CsvReader& reader, std::uint64_t lineBase) {
        RowRater rater(options_.decimalSeparator, options_.missing);
        RowRating rating;
        try {
            while (reader.Next()) {
                rater.RateRow(reader.Fields(), columns_, rating, &survey_, ReadableAfter::AWord);
                writer_.WriteRow(reader.Fields(), reader.PlainText(), rating);
                lastLine_ = lineBase + reader.EndLine();
                ++counts_.rows;
                if (!rating.Rated()) {
                    ++counts_.refused;
                    NoteRefused(lineBase + reader.Line());
                }
                if (progress_ && counts_.rows % kProgressStride == 0) {
                    progress_->Update(counts_.rows, ProgressLine::Clock::now());
                }
            }
        } catch (const CsvError& error) {
            if (lineBase == 0) {
                throw;
            }
            throw CsvError(lineBase + error.line(), error.reason());
        }
    }

    // Writes a block rated elsewhere, whose lines follow `lineBase` lines
    // of the table, and raises what stopped its rating, if anything.
    void Write(const RatedBlock& block, std::uint64_t lineBase) {
        out_.Append(std::string_view(block.output.data(), block.output.size()));
        counts_.rows += block.rows;
        counts_.refused += block.refused;
        survey_.Add(block.survey);
        for (const std::uint64_t line : block.firstRefusedLines) {
            NoteRefused(lineBase + line);
        }
        if (block.rows > 0) {
            lastLine_ = lineBase + block.lastRowEndLine;
        }
        if (block.failure) {
            std::rethrow_exception(block.failure);
        }
        if (block.malformed) {
            throw CsvError(lineBase + block.faultLine, block.faultReason);
        }
        if (progress_) {
            progress_->Update(counts_.rows, ProgressLine::Clock::now());
        }
    }

    // The input line the last row written ends on (the header's, before).
    std::uint64_t LastLine() const { return lastLine_; }

    // What the rows written so far say of markers the options do not name.
    std::vector<LikelyMarker> LikelyMarkers() const {
        return survey_.Findings(MissingMarkers(options_.missing, options_.decimalSeparator));
    }

private:
    void NoteRefused(std::uint64_t line) {
        if (counts_.firstRefusedLines.size() < kRefusedLinesListed) {
            counts_.firstRefusedLines.push_back(line);
        }
    }

    BufferedOutput& out_;
    RowWriter& writer_;
    const ReadingColumns& columns_;
    const RateOptions& options_;
    std::optional<ProgressLine>& progress_;
    RunCounts& counts_;
    std::uint64_t lastLine_;
    MarkerSurvey survey_;
};

// Rates the rows after the header in blocks, `options.jobs` at a time, and
// writes them in order. A block that cannot be cut (a record longer than the
// longest block, a read failure) ends the blocks: from there the rows are
// read in order on this thread, as with one job.
void RateInBlocks(const RateOptions& options, TableStart& start, const ReadingColumns& columns,
                  std::span<const std::string_view> header, const RowWriterMaker& makeWriter,
                  RatedRows& rows) {
    std::uint64_t lineBase = 0; // the table's lines before the oldest block not written
    bool stopped = false;
    {
        std::vector<std::unique_ptr<BlockRater>> raters;
        for (unsigned job = 0; job < options.jobs; ++job) {
            raters.push_back(
                std::make_unique<BlockRater>(columns, header, makeWriter, options.delimiter,
                                             options.decimalSeparator, options.missing));
        }
        RatingPool pool(std::move(raters));
        const std::size_t mostInFlight = std::size_t{options.jobs} * RateOptions::kBlocksPerJob;
        std::vector<std::unique_ptr<RatedBlock>> spare; // blocks written, whose storage is reused
        pool.Submit(std::move(start.firstBlock));
        const auto writeOldest = [&] {
            std::unique_ptr<RatedBlock> block = pool.TakeOldest();
            rows.Write(*block, lineBase);
            lineBase += block->lines;
            spare.push_back(std::move(block));
        };
        bool reading = true;
        for (;;) {
            // What is rated goes out before reading on, which may wait on a
            // pipe; after a pause in the input, everything read goes out.
            while (pool.OldestRated() || (start.splitter->CutOnPause() && pool.InFlight() > 0)) {
                writeOldest();
            }
            if (reading && pool.InFlight() < mostInFlight) {
                std::unique_ptr<RatedBlock> block;
                if (spare.empty()) {
                    block = std::make_unique<RatedBlock>();
                } else {
                    block = std::move(spare.back());
                    spare.pop_back();
                    block->startsTable = false;
                }
                const BlockSplitter::Cut cut = start.splitter->Next(block->input);
                if (cut == BlockSplitter::Cut::Block) {
                    pool.Submit(std::move(block));
                } else {
                    reading = false;
                    stopped = cut == BlockSplitter::Cut::Stop;
                }
                continue;
            }
            if (pool.InFlight() == 0) {
                break;
            }
            writeOldest();
        }
    }
    if (stopped) {
        CsvReader reader(start.splitter->Rest(), CsvReader::kDefaultBlockSize, options.delimiter);
        reader.KeepByteOrderMark();
        rows.RateAll(reader, lineBase);
    }
}

// Rates the table into `counts`. `startProgress` is called once rows are
// about to be rated where a progress line cannot mix with them.
void RateRows(const RateOptions& options, GivenStreams given,
              const std::function<void()>& startProgress, std::optional<ProgressLine>& progress,
              RunCounts& counts) {
    std::optional<InputFile> input;
    ByteSource source;
    if (given.input) {
        source = std::move(*given.input);
    } else {
        input.emplace(options.input);
        source = ReadDescriptor(input->Descriptor(), Describe(options.input));
        given.inputReady = [fd = input->Descriptor()] { return system_files::InputReady(fd); };
    }
    TableStart start =
        ReadHeader(options, ReadAsUtf8(std::move(source)), std::move(given.inputReady));
    const std::vector<std::string_view> header(start.header.begin(), start.header.end());
    const ReadingColumns columns = FindReadingColumns(header, options.delimiter);

    std::optional<OutputFile> file;
    if (!given.outputFd && !NamesStandardStream(options.output)) {
        file.emplace(options.output);
    }
    const int outputFd = given.outputFd ? *given.outputFd
                         : file         ? file->Descriptor()
                                        : STDOUT_FILENO;
    BufferedOutput out(outputFd, NamesStandardStream(options.output)
                                     ? std::string("standard output")
                                     : "'" + options.output + "'");
    const RowWriterMaker makeWriter = [&](BufferedOutput& to) {
        return MakeRowWriter(options.format, to, columns);
    };
    const std::unique_ptr<RowWriter> writer = makeWriter(out);
    writer->WriteHeader(header);
    // Progress would mix with rows written to a terminal.
    if (!system_files::IsTerminal(outputFd)) {
        startProgress();
    }

    RatedRows rows(out, *writer, columns, options, progress, counts, start.headerEndLine);
    // Input that cannot be read on ends the run between two rows, so what
    // is gathered ends on a whole row. Where the output stays (not in a
    // temporary file) it is written out: every row before the fault.
    const auto keepRowsWritten = [&] {
        if (file && !file->WritesDirectly()) {
            return;
        }
        try {
            out.Flush();
            counts.outputEndsAfterLine = rows.LastLine();
        } catch (const OutputError&) {
            // The input's fault is the one to report.
        }
    };
    try {
        if (start.reader) {
            rows.RateAll(*start.reader, 0);
        } else {
            RateInBlocks(options, start, columns, header, makeWriter, rows);
        }
    } catch (const CsvError&) {
        keepRowsWritten();
        throw;
    } catch (const InputError&) {
        keepRowsWritten();
        throw;
    }
    out.Flush();
    counts.likelyMarkers = rows.LikelyMarkers();
    // The output may replace the input, which Windows refuses while the
    // input is open.
    input.reset();
    if (file) {
        file->Commit();
    }
}

// Nothing is refused for a likely marker: the user is told of the option.
std::string MarkerNote(const LikelyMarker& marker) {
    return "veldra-rate: note: " + DescribeLikelyMarker(marker) +
           "; if it marks a missing reading, give --missing " + std::to_string(marker.value);
}

std::string RefusalSummary(const RunCounts& counts) {
    std::string summary = "veldra-rate: " + std::to_string(counts.refused) + " of " +
                          std::to_string(counts.rows) + " rows could not be rated (line";
    summary += counts.refused == 1 ? " " : "s ";
    for (std::size_t i = 0; i < counts.firstRefusedLines.size(); ++i) {
        summary += (i == 0 ? "" : ", ") + std::to_string(counts.firstRefusedLines[i]);
    }
    summary += counts.refused > counts.firstRefusedLines.size() ? ", ...)" : ")";
    return summary;
}

int RateAndReport(const RateOptions& options, GivenStreams given, std::FILE* diagnostics) {
    std::optional<ProgressLine> progress;
    const auto startProgress = [&] {
        if (options.showProgress) {
            progress.emplace(
                [diagnostics](std::string_view text) {
                    std::fwrite(text.data(), 1, text.size(), diagnostics);
                    std::fflush(diagnostics);
                },
                ProgressLine::Clock::now());
        }
    };
    RunCounts counts;
    // The ways a run can fail on its input or output; the caller handles
    // anything else as a fault of the program.
    const auto fail = [&](const std::exception& error) {
        if (progress) {
            progress->Clear();
        }
        std::fprintf(diagnostics, "veldra-rate: %s\n", error.what());
        if (counts.outputEndsAfterLine) {
            std::fprintf(diagnostics, "veldra-rate: the output ends after input line %llu\n",
                         static_cast<unsigned long long>(*counts.outputEndsAfterLine));
        }
        return kCannotRate;
    };
    try {
        RateRows(options, std::move(given), startProgress, progress, counts);
        if (progress) {
            progress->Clear();
        }
        if (counts.refused > 0) {
            std::fprintf(diagnostics, "%s\n", RefusalSummary(counts).c_str());
        }
        for (const LikelyMarker& marker : counts.likelyMarkers) {
            std::fprintf(diagnostics, "%s\n", MarkerNote(marker).c_str());
        }
        return counts.refused > 0 ? kSomeRowsRefused : kEveryRowRated;
    } catch (const InputError& error) {
        return fail(error);
    } catch (const CsvError& error) {
        return fail(error);
    } catch (const ColumnError& error) {
        return fail(error);
    } catch (const OutputError& error) {
        return fail(error);
    }
}

} // namespace

int RateTable(const RateOptions& options, std::FILE* diagnostics) {
    return RateAndReport(options, {}, diagnostics);
}

int RateTable(const RateOptions& options, ByteSource input, int outputFd, std::FILE* diagnostics,
              std::function<bool()> inputReady) {
    return RateAndReport(options, {std::move(input), outputFd, std::move(inputReady)}, diagnostics);
}

} // namespace veldra
