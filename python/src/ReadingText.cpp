/*
 * Turns one array element into text. For Bytes the view returned points into the array itself; for
 * UCS-4 and integers it points into a buffer the object reuses, so it must be used before the next
 * call.
 */
#include "ReadingText.h"

#include "Utf8Encoding.h"

#include <charconv>
#include <cstring>

namespace veldra {

std::string_view ReadingText::Of(const char* element) {
    switch (kind_) {
    case ElementKind::Bytes: {
        std::size_t size = itemSize_;
        // Only nulls at the end are dropped: an item of a, null, b, null, null keeps its inner
        // null and has size 3.
        while (size > 0 && element[size - 1] == '\0') {
            --size;
        }
        return {element, size};
    }
    case ElementKind::Ucs4:
        return Ucs4Text(element);
    case ElementKind::Float64:
    case ElementKind::Float32:
    case ElementKind::Int64:
    case ElementKind::UInt64:
        break;
    }
    return NumberText(element);
}

std::string_view ReadingText::NumberText(const char* element) {
    // A Float32 fills four of the eight bytes; the zeroed rest keeps the comparison below well
    // defined.
    std::uint64_t bits = 0;
    std::memcpy(&bits, element, itemSize_);
    // A repeated element reuses the last text. Comparing bits instead of values lets a repeated
    // NaN match and keeps -0.0 apart from 0.0.
    if (haveLast_ && bits == lastBits_) {
        return last_;
    }
    switch (kind_) {
    case ElementKind::Float64: {
        double value = 0;
        std::memcpy(&value, element, sizeof value);
        last_ = ShortestText(value, number_);
        break;
    }
    case ElementKind::Float32: {
        float value = 0;
        std::memcpy(&value, element, sizeof value);
        last_ = ShortestFloatText(value, number_);
        break;
    }
    case ElementKind::Int64:
    case ElementKind::UInt64: {
        // The same bits read differently by kind: all ones give -1 as Int64 and
        // 18446744073709551615 as UInt64.
        const auto result =
            kind_ == ElementKind::Int64
                ? std::to_chars(number_, number_ + sizeof number_, static_cast<std::int64_t>(bits))
                : std::to_chars(number_, number_ + sizeof number_, bits);
        last_ = std::string_view(number_, static_cast<std::size_t>(result.ptr - number_));
        break;
    }
    case ElementKind::Bytes:
    case ElementKind::Ucs4:
        break;
    }
    haveLast_ = true;
    lastBits_ = bits;
    return last_;
}

std::string_view ReadingText::Ucs4Text(const char* element) {
    std::size_t count = itemSize_ / 4;
    const auto codeAt = [element](std::size_t i) {
        std::uint32_t code = 0;
        std::memcpy(&code, element + 4 * i, 4);
        return code;
    };
    while (count > 0 && codeAt(count - 1) == 0) {
        --count;
    }
    utf8_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        AppendUtf8(utf8_, codeAt(i));
    }
    return utf8_;
}

} // namespace veldra
