#pragma once

#include "table/CsvReader.h"
#include "table/OutputFormat.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace veldra {

struct RateOptions {
    std::string input = "-"; // a file name, or "-" for standard input
    std::string output;      // a file name, or empty or "-" for standard output
    OutputFormat format = OutputFormat::Csv;
    // How the input writes its cells: what separates them, and the decimal
    // separator of its readings (the output is always written with "," and
    // ".").
    char delimiter = ',';
    std::string decimalSeparator = ".";
    // Texts that stand for a missing reading (see MissingMarkers): a reading
    // that matches one is refused as missing. None by default.
    std::vector<std::string> missing;
    // Whether the diagnostics go to a terminal: a progress line is shown
    // there when the rows go elsewhere (a file, a pipe), never among them.
    bool showProgress = false;
    // Threads that rate rows. With one the table is read, rated and written
    // in one pass on the calling thread; with more, it is cut into blocks of
    // about `blockSize` bytes of whole records, at most kBlocksPerJob per
    // job in flight, rated at once and written in the table's order.
    unsigned jobs = 1;
    std::size_t blockSize = kDefaultBlockSize;

    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 19;
    static constexpr std::size_t kBlocksPerJob = 2;
};

// Rates every row of the table named by `options`, streaming, and writes
// the rated table. Messages (a summary of refused rows, the reason a run
// failed, the progress line) go to `diagnostics`. Returns the exit status.
int RateTable(const RateOptions& options, std::FILE* diagnostics);

// The same for the table read from `input` and written to `outputFd` as it
// is made (as to a pipe); options.input and options.output only name them
// in messages. `inputReady`, if given, says whether more input is at hand
// after a read gave less than asked (see BlockSplitter).
int RateTable(const RateOptions& options, ByteSource input, int outputFd, std::FILE* diagnostics,
              std::function<bool()> inputReady = {});

} // namespace veldra
