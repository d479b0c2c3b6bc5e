#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// A table of text cells, one vector a row.
using CellRows = std::vector<std::vector<std::string>>;

// Reads a JSON array of arrays of strings, as JSON.stringify writes a
// table of cells: the page hands a whole table over in one string, far
// faster than a call a cell. Strings come out as UTF-8, but for an escaped
// lone U+DC80 to U+DCFF, which stands for the byte 0x80 to 0xFF of a cell
// that was not UTF-8 (AppendJsonStringKeepingBytes); any other lone
// surrogate becomes U+FFFD, as the browser's own encoder writes it. Null
// for any other JSON.
std::optional<CellRows> ReadJsonCells(std::string_view json);

} // namespace veldra
