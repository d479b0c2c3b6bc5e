// veldra.read_csv's reader: a table read with the table library as
// veldra-rate reads it (quotes, line ends, UTF-16 after a byte order mark,
// a chosen delimiter) and its header checked for the readings, every cell
// kept as the text in the file.
#include "python/src/ReadTable.h"

#include "table/TableText.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace py = pybind11;

namespace veldra::python {

namespace {

// A cell as str; bytes that are not UTF-8 come through as surrogate
// escapes, as in the messages that quote them.
PyObject* CellText(std::string_view text) {
    PyObject* made =
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
    if (made == nullptr) {
        throw py::error_already_set();
    }
    return made;
}

py::array ColumnArray(ColumnText& column, std::size_t c, const std::vector<std::int64_t>& cells) {
    py::array array(py::dtype("O"),
                    std::vector<py::ssize_t>{static_cast<py::ssize_t>(cells.size())});
    // numpy leaves a new object array's slots null.
    auto** slots = static_cast<PyObject**>(array.mutable_data());
    for (std::size_t row = 0; row < cells.size(); ++row) {
        PyObject* cell = Py_None;
        if (static_cast<std::int64_t>(c) < cells[row]) {
            cell = CellText(column.Cell(row));
        } else {
            Py_INCREF(cell);
        }
        Py_XDECREF(slots[row]);
        slots[row] = cell;
    }
    column = ColumnText();
    return array;
}

} // namespace

py::tuple ReadTable(int fd, const std::string& name, const std::string& delimiter) {
    if (delimiter.size() != 1) {
        throw py::value_error("the delimiter must be one character");
    }
    TableText table;
    std::string refused;
    std::string unreadable;
    {
        const py::gil_scoped_release release;
        try {
            table = ReadTableText(ReadDescriptor(fd, name), name, delimiter[0], "delimiter=");
        } catch (const TableRefused& error) {
            refused = error.what();
        } catch (const InputError& error) {
            unreadable = error.what();
        }
    }
    if (!refused.empty()) {
        throw py::value_error(refused);
    }
    if (!unreadable.empty()) {
        PyErr_SetString(PyExc_OSError, unreadable.c_str());
        throw py::error_already_set();
    }

    py::list header;
    for (const std::string& cell : table.header) {
        header.append(py::reinterpret_steal<py::object>(CellText(cell)));
    }
    py::list columns;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        columns.append(ColumnArray(table.columns[c], c, table.cells));
    }
    py::array_t<std::int64_t> cells(static_cast<py::ssize_t>(table.cells.size()));
    std::copy(table.cells.begin(), table.cells.end(), cells.mutable_data());
    return py::make_tuple(header, columns, cells);
}

} // namespace veldra::python
