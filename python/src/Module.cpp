// The extension module veldra._rating: the rating loop over numpy arrays,
// and the rating library's tables and rules the package's Python side
// (veldra/__init__.py, veldra/xarray.py) is made from: the result columns,
// the refusal kinds, the reading names and how a name is matched, the
// defaults that replace the days and rainfall. The Python side broadcasts
// the readings and brings their elements to the kinds handled here.
#include "python/src/RateArrays.h"
#include "python/src/ReadTable.h"
#include "rating/CalculationOutcome.h"
#include "rating/MissingMarkers.h"
#include "rating/ReadingColumns.h"
#include "rating/Refusal.h"
#include "rating/ResultColumns.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

using veldra::ElementKind;
using veldra::kReadingCount;

ElementKind KindOf(const py::array& array, std::string_view name) {
    const py::dtype dtype = array.dtype();
    const char kind = dtype.kind();
    const auto size = static_cast<std::size_t>(dtype.itemsize());
    if (!dtype.attr("isnative").cast<bool>()) {
        throw py::type_error(std::string(name) + ": byte order not native");
    }
    if (kind == 'f' && size == 8) {
        return ElementKind::Float64;
    }
    if (kind == 'f' && size == 4) {
        return ElementKind::Float32;
    }
    if (kind == 'i' && size == 8) {
        return ElementKind::Int64;
    }
    if (kind == 'u' && size == 8) {
        return ElementKind::UInt64;
    }
    if (kind == 'S') {
        return ElementKind::Bytes;
    }
    if (kind == 'U') {
        return ElementKind::Ucs4;
    }
    const std::string type = py::str(py::handle(dtype)).cast<std::string>();
    throw py::type_error(std::string(name) + ": unsupported element type " + type);
}

template <typename T> T* Data(py::array_t<T>& array) {
    return array.mutable_data();
}

py::str Str(std::string_view text) {
    return py::str(text.data(), text.size());
}

// The array result `name` is written to: the one `out` gives by that name
// (C order, writable, of `shape` and of the result's element type), else a
// new one. A caller that gives every array (veldra.xarray, one block of
// memory a chunk) saves the fresh pages of a dozen arrays.
template <typename T>
py::array_t<T> OutputArray(const py::dict& out, const py::str& name,
                           const std::vector<std::size_t>& shape) {
    if (!out.contains(name)) {
        return py::array_t<T>(shape);
    }
    using Given = py::array_t<T, py::array::c_style>;
    const py::object given = out[name];
    const std::string what = "out[" + name.cast<std::string>() + "]";
    if (!py::isinstance<Given>(given)) {
        throw py::type_error(what + ": a C-order array of " +
                             py::str(py::dtype::of<T>()).cast<std::string>() + " is needed");
    }
    auto array = py::reinterpret_borrow<py::array_t<T>>(given);
    if (static_cast<std::size_t>(array.ndim()) != shape.size() ||
        !std::equal(shape.begin(), shape.end(), array.shape())) {
        throw py::value_error(what + ": shape differs from the readings'");
    }
    if (!array.writeable()) {
        throw py::value_error(what + ": the array is read-only");
    }
    return array;
}

// The array of a result column of `Kind` (OutputArray).
template <veldra::ResultKind Kind>
py::array ResultArray(const py::dict& out, const py::str& name,
                      const std::vector<std::size_t>& shape, void*& data) {
    auto array = OutputArray<veldra::ResultElement<Kind>>(out, name, shape);
    data = array.mutable_data();
    return array;
}

// A message quotes the reading as typed; bytes that are not UTF-8 come
// through as Python's surrogate escapes.
py::str TypedText(const std::string& text) {
    PyObject* made =
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
    if (made == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::str>(made);
}

// Rates five arrays of one shape (broadcast already) and returns the
// result arrays by column name, the days and rainfall used, whether each
// element was rated, what was replaced, why it was refused (the refusal
// codes of REFUSAL_KINDS) and which reading was (refused_reading, int8:
// its place in READING_NAMES, -1 for none), and the flat places of the
// refused elements (refused_at) with their texts of the Text columns.
// `cells`, unless None, holds the cells of each row of a table (one per
// element of a 1-d shape); a row of more or fewer than `headerCells` is
// refused with veldra-rate's message. `out`, unless None, gives arrays to
// write results to by their names in the result (OutputArray).
py::dict RateArrays(const py::sequence& given, const py::object& cells, std::size_t headerCells,
                    const std::vector<std::string>& missing, const py::object& out) {
    if (given.size() != kReadingCount) {
        throw py::value_error("five readings are needed");
    }
    std::vector<py::array> readings;
    for (const py::handle item : given) {
        if (!py::isinstance<py::array>(item)) {
            throw py::type_error("the readings must be numpy arrays");
        }
        readings.push_back(py::reinterpret_borrow<py::array>(item));
    }
    const py::array& first = readings[0];
    std::vector<std::size_t> shape(first.shape(), first.shape() + first.ndim());
    std::array<veldra::ReadingArray, kReadingCount> arrays;
    for (std::size_t r = 0; r < kReadingCount; ++r) {
        const py::array& array = readings[r];
        const std::string_view name = veldra::kReadingColumnNames[r];
        if (static_cast<std::size_t>(array.ndim()) != shape.size() ||
            !std::equal(shape.begin(), shape.end(), array.shape())) {
            throw py::value_error(std::string(name) + ": shape differs from temperature's");
        }
        arrays[r].data = static_cast<const char*>(array.data());
        arrays[r].kind = KindOf(array, name);
        arrays[r].itemSize = static_cast<std::size_t>(array.itemsize());
        arrays[r].strides.assign(array.strides(), array.strides() + array.ndim());
    }

    veldra::RowCells rows;
    py::array_t<std::int64_t, py::array::c_style | py::array::forcecast> rowCells;
    if (!cells.is_none()) {
        rowCells =
            py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(cells);
        if (!rowCells || rowCells.ndim() != 1 || shape.size() != 1 ||
            static_cast<std::size_t>(rowCells.shape(0)) != shape[0]) {
            throw py::value_error("cells: one count per row of one-dimensional readings is needed");
        }
        rows.cells = std::span(rowCells.data(), shape[0]);
        rows.headerCells = headerCells;
    }

    py::dict outArrays;
    if (!out.is_none()) {
        if (!py::isinstance<py::dict>(out)) {
            throw py::type_error("out: a dict of arrays by result name is needed");
        }
        outArrays = py::reinterpret_borrow<py::dict>(out);
    }

    const auto columns = veldra::ResultColumns();
    veldra::RatingArrays arraysOut;
    py::dict result;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const veldra::ResultColumn& column = columns[c];
        const py::str name = Str(column.name);
        switch (column.kind) {
        case veldra::ResultKind::Number:
            result[name] = ResultArray<veldra::ResultKind::Number>(outArrays, name, shape,
                                                                   arraysOut.columns[c]);
            break;
        case veldra::ResultKind::WholeNumber:
            result[name] = ResultArray<veldra::ResultKind::WholeNumber>(outArrays, name, shape,
                                                                        arraysOut.columns[c]);
            break;
        case veldra::ResultKind::Class:
            result[name] = ResultArray<veldra::ResultKind::Class>(outArrays, name, shape,
                                                                  arraysOut.columns[c]);
            break;
        case veldra::ResultKind::Text:
            break;
        }
    }
    auto days = OutputArray<double>(outArrays, Str(veldra::kReadingColumnNames[3]), shape);
    auto rainfall = OutputArray<double>(outArrays, Str(veldra::kReadingColumnNames[4]), shape);
    auto rated = OutputArray<std::uint8_t>(outArrays, py::str("rated"), shape);
    auto replaced = OutputArray<std::uint8_t>(outArrays, py::str("replaced"), shape);
    auto refusal = OutputArray<std::uint8_t>(outArrays, py::str("refusal"), shape);
    auto refusedReading = OutputArray<std::int8_t>(outArrays, py::str("refused_reading"), shape);
    result[Str(veldra::kReadingColumnNames[3])] = days;
    result[Str(veldra::kReadingColumnNames[4])] = rainfall;
    result["rated"] = rated;
    result["replaced"] = replaced;
    result["refusal"] = refusal;
    result["refused_reading"] = refusedReading;
    // Every array given is one of those (the texts come later).
    for (const auto item : outArrays) {
        if (!result.contains(item.first)) {
            throw py::value_error("out: no result array is named " +
                                  py::repr(item.first).cast<std::string>());
        }
    }
    arraysOut.daysSinceRain = Data(days);
    arraysOut.rainfall = Data(rainfall);
    arraysOut.rated = Data(rated);
    arraysOut.replaced = Data(replaced);
    arraysOut.refusal = Data(refusal);
    arraysOut.refusedReading = Data(refusedReading);

    std::vector<veldra::RefusedElement> refusals;
    {
        const py::gil_scoped_release release;
        refusals =
            veldra::RateArrays(arrays, shape, arraysOut, rows, veldra::MissingMarkers(missing));
    }

    py::array_t<std::int64_t> refusedAt(static_cast<py::ssize_t>(refusals.size()));
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        refusedAt.mutable_at(static_cast<py::ssize_t>(i)) =
            static_cast<std::int64_t>(refusals[i].index);
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].kind != veldra::ResultKind::Text) {
            continue;
        }
        py::list texts(refusals.size());
        for (std::size_t i = 0; i < refusals.size(); ++i) {
            texts[i] = TypedText(refusals[i].texts[c]);
        }
        result[Str(columns[c].name)] = texts;
    }
    result["refused_at"] = refusedAt;
    return result;
}

template <typename Texts> py::tuple StrTuple(const Texts& texts) {
    py::list list;
    for (const std::string_view text : texts) {
        list.append(Str(text));
    }
    return py::tuple(list);
}

// (name, kind, title, units, classes) of each result column, in order.
py::tuple ResultColumnTable() {
    py::list table;
    for (const veldra::ResultColumn& column : veldra::ResultColumns()) {
        table.append(py::make_tuple(Str(column.name), Str(veldra::ResultKindName(column.kind)),
                                    Str(column.title), Str(column.units),
                                    StrTuple(column.classes)));
    }
    return py::tuple(table);
}

// (code, name, meaning) of each kind of refusal, by code.
py::tuple RefusalKindTable() {
    py::list table;
    for (const veldra::RefusalKind& kind : veldra::RefusalKinds()) {
        table.append(
            py::make_tuple(veldra::RefusalCode(kind.refusal), Str(kind.name), Str(kind.meaning)));
    }
    return py::tuple(table);
}

// The reading a column or variable name names, as veldra-rate matches a
// header cell; None for any other name, and for a name that is not a str.
py::object ReadingNamed(const py::handle name) {
    if (!PyUnicode_Check(name.ptr())) {
        return py::none();
    }
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(name.ptr(), &size);
    if (text == nullptr) {
        PyErr_Clear(); // lone surrogates: no reading's name
        return py::none();
    }
    const std::optional<std::size_t> reading =
        veldra::ReadingNamed(std::string_view(text, static_cast<std::size_t>(size)));
    if (!reading) {
        return py::none();
    }
    return py::int_(*reading);
}

py::str ShortestTextOf(double value) {
    veldra::DoubleTextBuffer buffer;
    return Str(veldra::NumberText(value, buffer));
}

py::str ShortestFloat32TextOf(float value) {
    veldra::DoubleTextBuffer buffer;
    return Str(veldra::NumberText(value, buffer));
}

} // namespace

PYBIND11_MODULE(_rating, module) {
    module.doc() = "The rating loop of the package veldra; use veldra.rate.";
    module.def("rate_arrays", &RateArrays, py::arg("readings"), py::arg("cells") = py::none(),
               py::arg("header_cells") = 0, py::arg("missing") = std::vector<std::string>(),
               py::arg("out") = py::none());
    module.def("read_table", &veldra::python::ReadTable, py::arg("fd"), py::arg("name"),
               py::arg("delimiter"),
               "Reads the table open as fd as veldra-rate reads it: (header, columns, cells).");
    module.def("shortest_text", &ShortestTextOf, py::arg("value"),
               "The text a float64 reading is typed as.");
    module.def("shortest_float32_text", &ShortestFloat32TextOf, py::arg("value"),
               "The text a float32 reading is typed as.");
    module.def("reading_named", &ReadingNamed, py::arg("name"),
               "The reading (0 = temperature ... 4 = rainfall) a name names, or None.");
    py::list missing;
    for (std::size_t reading = 0; reading < kReadingCount; ++reading) {
        missing.append(Str(veldra::MissingReadingMessage(reading)));
    }
    // The message of a missing reading, by reading, as every front end words it.
    module.attr("MISSING_READING_MESSAGES") = py::tuple(missing);
    module.attr("READING_NAMES") = StrTuple(veldra::kReadingColumnNames);
    module.attr("RESULT_COLUMNS") = ResultColumnTable();
    module.attr("REFUSAL_KINDS") = RefusalKindTable();
    module.attr("DEFAULT_DAYS_SINCE_RAIN") = Str(veldra::kDefaultDaysSinceRain);
    module.attr("DEFAULT_RAINFALL") = Str(veldra::kDefaultRainfall);
}
