#pragma once

#include "engine/Extended.h"
#include "platform/DoubleToText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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

// The text a float64 or float32 reading is typed as: the decimal Python and
// numpy print for it, the fewest digits that read back as it, whole numbers
// too (the form may differ: "1e-04" for Python's "0.0001"). Every NaN is
// "nan", whatever its sign, and the infinities "inf" and "-inf".
std::string_view NumberText(double value, DoubleTextBuffer& buffer);
std::string_view NumberText(float value, DoubleTextBuffer& buffer);

// One element as the window would be given it: the text typed, and for a
// number whose text converts, the conversion (what TextToFloat makes of
// the text with "." as the separator), or null where the rating converts
// the text itself.
struct TypedReading {
    std::string_view text;
    const Extended* value = nullptr;
};

// Makes the text a reading is typed as from one array element: the
// shortest decimal of a float, the decimal digits of an integer, a string
// as it stands. The text stays valid until the next call.
//
// Numbers seen lately are remembered by their bits with their text and
// conversion: readings given to a tenth recur thousands of times in a long
// record or a grid, and a repeat then costs a look-up instead of writing
// the shortest text and converting it back. Only the last number is
// remembered for a few elements, where the table would cost more than it
// saves.
class ReadingText {
    // Room for every shortest text of a double or float32 and every
    // integer's digits; a longer text is made afresh each time.
    static constexpr std::size_t kRememberedTextLength = 38;
    static constexpr int kRecentBitsShift = 53;        // 2^11 slots
    static constexpr std::size_t kTableFrom = 1 << 14; // elements
    struct alignas(64) RecentNumber {                  // one cache line
        Extended value{};
        std::uint64_t bits = 0;
        std::uint8_t length = 0; // 0: an empty slot (no number's text is empty)
        bool converts = false;
        char text[kRememberedTextLength] = {};
    };

public:
    ReadingText(ElementKind kind, std::size_t itemSize, std::size_t elementCount);

    // Inline, with the look-up of a remembered number: the rating loop asks
    // five times a row.
    TypedReading Of(const char* element) {
        if (!IsNumber()) {
            return StringReading(element);
        }
        // Numbers are 8 bytes, or 4 for a float32.
        std::uint64_t bits = 0;
        if (itemSize_ == sizeof bits) {
            std::memcpy(&bits, element, sizeof bits);
        } else {
            std::uint32_t narrow = 0;
            std::memcpy(&narrow, element, sizeof narrow);
            bits = narrow;
        }
        RecentNumber& slot =
            table_ != nullptr ? table_[(bits * 0x9E3779B97F4A7C15u) >> kRecentBitsShift] : last_;
        if (slot.length != 0 && slot.bits == bits) {
            return {std::string_view(slot.text, slot.length),
                    slot.converts ? &slot.value : nullptr};
        }
        return Remember(element, bits, slot);
    }

private:
    bool IsNumber() const { return kind_ != ElementKind::Bytes && kind_ != ElementKind::Ucs4; }
    TypedReading StringReading(const char* element);
    TypedReading Remember(const char* element, std::uint64_t bits, RecentNumber& slot);
    std::string_view NumberText(std::uint64_t bits, const char* element);
    std::string_view Ucs4Text(const char* element);

    ElementKind kind_;
    std::size_t itemSize_;
    std::unique_ptr<RecentNumber[]> table_; // numbers, many elements
    RecentNumber last_;                     // numbers, few elements
    DoubleTextBuffer number_{};
    std::string utf8_;
};

} // namespace veldra
