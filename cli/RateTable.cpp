#include "RateTable.h"

#include "BufferedOutput.h"
#include "CsvReader.h"
#include "CsvRowWriter.h"
#include "JsonLinesRowWriter.h"
#include "OutputFile.h"
#include "ProgressLine.h"
#include "ReadingColumns.h"
#include "RowRater.h"
#include "SystemFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace veldra {

namespace {

constexpr std::size_t kRefusedLinesListed = 5;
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
            throw InputError("cannot open '" + name + "': " + std::strerror(errno));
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
    // Set when a run that fails has written rows where they stay: the input
    // line after which they stop.
    std::optional<std::uint64_t> outputEndsAfterLine;
};

bool NamesStandardStream(const std::string& name) {
    return name.empty() || name == "-";
}

// Rates the table into `counts`. `startProgress` is called once rows are
// about to be rated where a progress line cannot mix with them.
void RateRows(const RateOptions& options, const std::function<void()>& startProgress,
              std::optional<ProgressLine>& progress, RunCounts& counts) {
    InputFile input(options.input);
    CsvReader reader(input.Descriptor(), Describe(options.input));
    if (!reader.Next()) {
        throw InputError(Describe(options.input) + " is empty: a header row is needed");
    }
    // The reader's fields last only until the next record.
    const std::vector<std::string> headerCells(reader.Fields().begin(), reader.Fields().end());
    const std::vector<std::string_view> header(headerCells.begin(), headerCells.end());
    const ReadingColumns columns(header);

    std::optional<OutputFile> file;
    if (!NamesStandardStream(options.output)) {
        file.emplace(options.output);
    }
    const int outputFd = file ? file->Descriptor() : STDOUT_FILENO;
    BufferedOutput out(outputFd, file ? "'" + options.output + "'" : "standard output");
    std::unique_ptr<RowWriter> writer;
    if (options.format == OutputFormat::JsonLines) {
        writer = std::make_unique<JsonLinesRowWriter>(out, columns);
    } else {
        writer = std::make_unique<CsvRowWriter>(out, columns);
    }
    writer->WriteHeader(header);
    // Progress would mix with rows written to a terminal.
    if (!system_files::IsTerminal(outputFd)) {
        startProgress();
    }

    RowRater rater;
    RowRating rating;
    std::uint64_t lastLine = reader.EndLine();
    // Input that cannot be read on ends the run between two rows, so what
    // is gathered ends on a whole row. Where the output stays (not in a
    // temporary file) it is written out: every row before the fault.
    const auto keepRowsWritten = [&] {
        if (file && !file->WritesDirectly()) {
            return;
        }
        try {
            out.Flush();
            counts.outputEndsAfterLine = lastLine;
        } catch (const OutputError&) {
            // The input's fault is the one to report.
        }
    };
    try {
        while (reader.Next()) {
            rater.RateRow(reader.Fields(), columns, rating);
            writer->WriteRow(reader.Fields(), reader.PlainText(), rating);
            lastLine = reader.EndLine();
            ++counts.rows;
            if (!rating.Rated()) {
                ++counts.refused;
                if (counts.firstRefusedLines.size() < kRefusedLinesListed) {
                    counts.firstRefusedLines.push_back(reader.Line());
                }
            }
            if (progress && counts.rows % kProgressStride == 0) {
                progress->Update(counts.rows, ProgressLine::Clock::now());
            }
        }
    } catch (const CsvError&) {
        keepRowsWritten();
        throw;
    } catch (const InputError&) {
        keepRowsWritten();
        throw;
    }
    out.Flush();
    if (file) {
        file->Commit();
    }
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

} // namespace

int RateTable(const RateOptions& options, std::FILE* diagnostics) {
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
        RateRows(options, startProgress, progress, counts);
        if (progress) {
            progress->Clear();
        }
        if (counts.refused > 0) {
            std::fprintf(diagnostics, "%s\n", RefusalSummary(counts).c_str());
            return kSomeRowsRefused;
        }
        return kEveryRowRated;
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

} // namespace veldra
