#pragma once

#include <cstdio>
#include <string>

namespace veldra {

enum class OutputFormat { Csv, JsonLines };

struct RateOptions {
    std::string input = "-"; // a file name, or "-" for standard input
    std::string output;      // a file name, or empty or "-" for standard output
    OutputFormat format = OutputFormat::Csv;
    // Whether the diagnostics go to a terminal: a progress line is shown
    // there when the rows go elsewhere (a file, a pipe), never among them.
    bool showProgress = false;
};

// Exit statuses of veldra-rate.
inline constexpr int kEveryRowRated = 0;
inline constexpr int kSomeRowsRefused = 1;
inline constexpr int kCannotRate = 2; // bad usage, unreadable input, malformed CSV

// Rates every row of the table named by `options`, streaming, and writes
// the rated table. Messages (a summary of refused rows, the reason a run
// failed, the progress line) go to `diagnostics`. Returns the exit status.
int RateTable(const RateOptions& options, std::FILE* diagnostics);

} // namespace veldra
