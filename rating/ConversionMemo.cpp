#include "rating/ConversionMemo.h"

#include "platform/TextToFloat.h"
#include "rating/TextKey.h"

namespace veldra {

ConversionMemo::ConversionMemo(std::string_view decimalSeparator)
    : decimalSeparator_(decimalSeparator) {}

const Extended* ConversionMemo::Remembered(std::string_view text) {
    Key key;
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    key.words[0] = LoadUpTo8(bytes, size < 8 ? size : 8);
    if (size > 8) {
        key.words[1] = LoadUpTo8(bytes + 8, size < 16 ? size - 8 : 8);
    }
    if (size > 16) {
        key.words[2] = LoadUpTo8(bytes + 16, size - 16);
    }
    key.size = size;
    // Multiplying folds every byte into the high bits, which pick the place.
    const std::uint64_t mixed =
        ((key.words[0] * 0x9E3779B97F4A7C15u ^ key.words[1]) * 0xC2B2AE3D27D4EB4Fu ^ key.words[2] ^
         key.size) *
        0x9E3779B97F4A7C15u;
    Place& place = places_.For(mixed);
    const bool hit = place.key.words[0] == key.words[0] && place.key.words[1] == key.words[1] &&
                     place.key.words[2] == key.words[2] && place.key.size == key.size;
    if (places_.Grown()) {
        gate_.Count(hit);
    }
    if (hit) {
        return &place.value;
    }
    try {
        place.value = TextToFloat(text, decimalSeparator_);
    } catch (...) {
        // Converted again in its step, which reports what went wrong.
        place.key = Key{};
        return nullptr;
    }
    place.key = key;
    return &place.value;
}

} // namespace veldra
