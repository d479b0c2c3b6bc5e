#pragma once

#include "rating/ReadingColumns.h"

#include <optional>
#include <span>
#include <string_view>

namespace veldra {

// The other delimiter (';', ',' or tab) that splits `header`, a header
// read with `delimiter` in which no cell names a reading, into cells that
// do; none when a cell names one or no other delimiter helps.
std::optional<char> DelimiterNamingReadings(std::span<const std::string_view> header,
                                            char delimiter);

// Where the readings sit in a table's `header`, read with `delimiter`.
// Raises ColumnError as ReadingColumns does; a table read with the wrong
// delimiter (Excel's ";" where "," is the decimal separator) has no reading
// name as a cell, only inside cells, and the message then names the option
// that reads it, as the front end spells it up to the delimiter:
// "--delimiter " makes "try --delimiter ';'".
ReadingColumns FindReadingColumns(std::span<const std::string_view> header, char delimiter,
                                  std::string_view delimiterOption = "--delimiter ");

} // namespace veldra
