#pragma once

#include "rating/MarkerSurvey.h"
#include "table/CsvReader.h"
#include "table/OutputFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// A whole table rated in memory: what veldra-rate writes for it, its exit
// status, and the message of a run that fails.
struct BufferRating {
    std::string output; // empty when the run fails, as -o leaves no file then
    int status = kEveryRowRated;
    std::string message; // "veldra-rate: ..." when the table cannot be rated
    std::uint64_t rows = 0;
    std::uint64_t refused = 0;
    // Reading columns that seem to mark missing readings with a number the
    // options do not name, as veldra-rate notes them.
    std::vector<LikelyMarker> likelyMarkers;
};

// How the table is rated, as veldra-rate's options say it.
struct BufferOptions {
    char delimiter = ',';                                   // as --delimiter
    std::string decimalSeparator{kDefaultDecimalSeparator}; // as --decimal-separator
    std::vector<std::string> missing;                       // as --missing, each a marker
    // How messages name the delimiter's option in a hint ("try --delimiter ';'").
    std::string delimiterOption = "--delimiter ";
};

// The bytes of `bytes`, which must outlive the source.
ByteSource ReadMemory(std::string_view bytes);

// Rates the table held in `input` with veldra-rate's reader, rater and
// writers, so that `output` is byte for byte what veldra-rate writes for
// the same bytes. `name` stands for the input in messages, as veldra-rate
// names its input ("standard input", or a file name in quotes).
BufferRating RateBuffer(std::string_view input, OutputFormat format,
                        std::string_view name = "standard input");
BufferRating RateBuffer(std::string_view input, OutputFormat format, const BufferOptions& options,
                        std::string_view name = "standard input");

} // namespace veldra
