#pragma once

#include "ShortestText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldra {

// How the elements of one reading's array are stored.
enum class ElementKind {
    Float64, // native double
    Float32, // native float
    Int64,   // native signed integer
    UInt64,  // native unsigned integer
    Bytes,   // fixed-width bytes (numpy "S"), NUL-padded, read as UTF-8
    Ucs4,    // fixed-width code points (numpy "U"), NUL-padded
};

// Makes the text a reading is typed as from one array element: the
// shortest decimal of a float, the decimal digits of an integer, a string
// as it stands. The text stays valid until the next call. Repeated values
// (a broadcast scalar, a constant column) reuse the last text.
class ReadingText {
public:
    ReadingText(ElementKind kind, std::size_t itemSize) : kind_(kind), itemSize_(itemSize) {}

    std::string_view Of(const char* element);

private:
    std::string_view NumberText(const char* element);
    std::string_view Ucs4Text(const char* element);

    ElementKind kind_;
    std::size_t itemSize_;
    bool haveLast_ = false;
    std::uint64_t lastBits_ = 0;
    std::string_view last_;
    char number_[kShortestTextCapacity] = {};
    std::string utf8_;
};

} // namespace veldra
