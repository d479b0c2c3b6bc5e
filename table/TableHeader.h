#pragma once

#include "rating/ReadingColumns.h"

#include <span>
#include <string_view>

namespace veldra {

// Where the readings sit in a table's `header`, read with `delimiter`.
// Raises ColumnError as ReadingColumns does; a table read with the wrong
// delimiter (Excel's ";" where "," is the decimal separator) has no reading
// name as a cell, only inside cells, and the message then names the option
// that reads it, as the front end spells it up to the delimiter:
// "--delimiter " makes "try --delimiter ';'".
ReadingColumns FindReadingColumns(std::span<const std::string_view> header, char delimiter,
                                  std::string_view delimiterOption = "--delimiter ");

} // namespace veldra
