#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace veldra::python {

// Reads the table open as `fd` (named `name` in messages) as veldra-rate
// reads it, with `delimiter` between cells, and checks its header for the
// readings. Returns (header, columns, cells): the header's texts, each
// column as a numpy object array of str (None where a short row has no
// cell), and the number of cells of each row (numpy int64). Raises
// ValueError for a table veldra-rate refuses and OSError when reading fails.
pybind11::tuple ReadTable(int fd, const std::string& name, const std::string& delimiter);

} // namespace veldra::python
