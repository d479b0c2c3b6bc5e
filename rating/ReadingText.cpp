/*
 * Turns array elements into the text a reading is typed as. Strings are cut at their padding;
 * numbers are written as decimals and, if short enough, stored in a slot with their conversion, so
 * that the header's look-up can answer a repeat. The returned views point into the caller's array,
 * a slot or a reused buffer, so they must be used before the next call.
 */
#include "rating/ReadingText.h"

#include "platform/TextToFloat.h"
#include "platform/Utf8Encoding.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace veldra {

// Python prints a NaN of either sign as "nan"; std::to_chars writes "-nan".
std::string_view NumberText(double value, DoubleTextBuffer& buffer) {
    return std::isnan(value)
               ? "nan"
               : DoubleToText(value, buffer, WholeNumberDigits::Fewest, ExpectedDigits::FewPlaces);
}

std::string_view NumberText(float value, DoubleTextBuffer& buffer) {
    return std::isnan(value) ? "nan" : FloatToText(value, buffer, WholeNumberDigits::Fewest);
}

// The shift of 53 leaves 11 bits, hence 2,048 slots, and the look-up uses the same shift, so its
// index stays inside the table. Below 16,384 elements the table is null and the single `last_`
// slot serves.
ReadingText::ReadingText(ElementKind kind, std::size_t itemSize, std::size_t elementCount)
    : kind_(kind), itemSize_(itemSize),
      table_(IsNumber() && elementCount >= kTableFrom
                 ? std::make_unique<RecentNumber[]>(std::size_t{1} << (64 - kRecentBitsShift))
                 : nullptr) {}

TypedReading ReadingText::StringReading(const char* element) {
    if (kind_ == ElementKind::Ucs4) {
        return {Ucs4Text(element)};
    }
    std::size_t size = itemSize_;
    // Only trailing NULs are padding: "a\0b\0\0" keeps its inner NUL and has size 3.
    while (size > 0 && element[size - 1] == '\0') {
        --size;
    }
    return {std::string_view(element, size)};
}

// Replaces whatever number held the slot, so two numbers sharing one evict each other.
TypedReading ReadingText::Remember(const char* element, std::uint64_t bits, RecentNumber& slot) {
    const std::string_view text = NumberText(bits, element);
    // Leaves before the slot is touched, so its previous number stays valid; the caller gets no
    // conversion.
    if (text.empty() || text.size() > kRememberedTextLength) {
        return {text};
    }
    slot.bits = bits;
    slot.length = static_cast<std::uint8_t>(text.size());
    // Copied because the text still sits in `number_`, which the next number written overwrites.
    std::memcpy(slot.text, text.data(), text.size());
    try {
        slot.value = TextToFloat(text, ".");
        slot.converts = true;
    } catch (...) {
        // "nan", "inf": the rating converts the text itself and refuses it
        // with its own message.
        slot.converts = false;
    }
    return {std::string_view(slot.text, slot.length), slot.converts ? &slot.value : nullptr};
}

std::string_view ReadingText::NumberText(std::uint64_t bits, const char* element) {
    switch (kind_) {
    case ElementKind::Float64: {
        double value = 0;
        std::memcpy(&value, element, sizeof value);
        return veldra::NumberText(value, number_);
    }
    case ElementKind::Float32: {
        float value = 0;
        std::memcpy(&value, element, sizeof value);
        return veldra::NumberText(value, number_);
    }
    // The same 64 bits read differently by kind: all ones is "-1" when signed and
    // "18446744073709551615" when unsigned.
    case ElementKind::Int64:
    case ElementKind::UInt64: {
        char* const first = number_.data();
        char* const last = first + number_.size();
        const auto result = kind_ == ElementKind::Int64
                                ? std::to_chars(first, last, static_cast<std::int64_t>(bits))
                                : std::to_chars(first, last, bits);
        return std::string_view(first, static_cast<std::size_t>(result.ptr - first));
    }
    case ElementKind::Bytes:
    case ElementKind::Ucs4:
        break;
    }
    return {};
}

std::string_view ReadingText::Ucs4Text(const char* element) {
    std::size_t count = itemSize_ / 4;
    // Copied byte by byte because the element may not be aligned for a 32-bit read.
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
