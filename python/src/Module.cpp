// The extension module veldra._rating: the rating loop over numpy arrays,
// and the class names, for the package's Python side (veldra/__init__.py),
// which broadcasts the readings and brings their elements to the kinds
// handled here.
#include "DangerClass.h"
#include "DiscomfortIndex.h"
#include "RateArrays.h"
#include "ShortestText.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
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

// Rates five arrays of one shape (broadcast already) and returns the
// result arrays by name, the flat places of the refused readings and their
// messages.
py::dict RateArrays(const py::sequence& given) {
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

    py::array_t<double> fdi(shape);
    py::array_t<std::int32_t> rating(shape);
    py::array_t<std::int8_t> dangerClass(shape);
    py::array_t<std::int32_t> discomfort(shape);
    py::array_t<std::int8_t> comfortClass(shape);
    py::array_t<double> days(shape);
    py::array_t<double> rainfall(shape);
    py::array_t<std::uint8_t> rated(shape);
    py::array_t<std::uint8_t> replaced(shape);
    const veldra::RatingArrays out{Data(fdi),        Data(rating),       Data(dangerClass),
                                   Data(discomfort), Data(comfortClass), Data(days),
                                   Data(rainfall),   Data(rated),        Data(replaced)};

    std::vector<veldra::Refusal> refusals;
    {
        const py::gil_scoped_release release;
        refusals = veldra::RateArrays(arrays, shape, out);
    }

    py::array_t<std::int64_t> refusedAt(static_cast<py::ssize_t>(refusals.size()));
    py::list messages(refusals.size());
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        refusedAt.mutable_at(static_cast<py::ssize_t>(i)) =
            static_cast<std::int64_t>(refusals[i].index);
        // A message quotes the reading as typed; bytes that are not UTF-8
        // come through as Python's surrogate escapes.
        const std::string& message = refusals[i].message;
        PyObject* text = PyUnicode_DecodeUTF8(
            message.data(), static_cast<Py_ssize_t>(message.size()), "surrogateescape");
        if (text == nullptr) {
            throw py::error_already_set();
        }
        messages[i] = py::reinterpret_steal<py::str>(text);
    }

    py::dict result;
    result["fdi"] = fdi;
    result["rating"] = rating;
    result["danger_class"] = dangerClass;
    result["discomfort"] = discomfort;
    result["comfort_class"] = comfortClass;
    result["days_since_rain"] = days;
    result["rainfall"] = rainfall;
    result["rated"] = rated;
    result["replaced"] = replaced;
    result["refused_at"] = refusedAt;
    result["refused_messages"] = messages;
    return result;
}

py::tuple DangerClassNames() {
    py::list names;
    for (int c = 0; c <= static_cast<int>(veldra::DangerClass::Red); ++c) {
        names.append(
            py::str(std::string(veldra::ColourCodeText(static_cast<veldra::DangerClass>(c)))));
    }
    return py::tuple(names);
}

py::tuple ComfortClassNames() {
    py::list names;
    for (int c = 0; c <= static_cast<int>(veldra::DiscomfortClass::ExtremelyDangerous); ++c) {
        names.append(py::str(
            std::string(veldra::DiscomfortClassName(static_cast<veldra::DiscomfortClass>(c)))));
    }
    return py::tuple(names);
}

py::str ShortestTextOf(double value) {
    char buffer[veldra::kShortestTextCapacity];
    return py::str(std::string(veldra::ShortestText(value, buffer)));
}

py::str ShortestFloat32TextOf(float value) {
    char buffer[veldra::kShortestTextCapacity];
    return py::str(std::string(veldra::ShortestFloatText(value, buffer)));
}

} // namespace

PYBIND11_MODULE(_rating, module) {
    module.doc() = "The rating loop of the package veldra; use veldra.rate.";
    module.def("rate_arrays", &RateArrays, py::arg("readings"));
    module.def("shortest_text", &ShortestTextOf, py::arg("value"),
               "The text a float64 reading is typed as.");
    module.def("shortest_float32_text", &ShortestFloat32TextOf, py::arg("value"),
               "The text a float32 reading is typed as.");
    module.attr("DANGER_CLASSES") = DangerClassNames();
    module.attr("COMFORT_CLASSES") = ComfortClassNames();
    py::list names;
    for (const std::string_view name : veldra::kReadingColumnNames) {
        names.append(py::str(std::string(name)));
    }
    module.attr("READING_NAMES") = py::tuple(names);
}
