#pragma once

namespace veldra {

// The formats a rated table is written in.
enum class OutputFormat { Csv, JsonLines };

// What rating a whole table came to; veldra-rate's exit statuses.
inline constexpr int kEveryRowRated = 0;
inline constexpr int kSomeRowsRefused = 1;
inline constexpr int kCannotRate = 2; // bad usage, unreadable input, malformed CSV

} // namespace veldra
