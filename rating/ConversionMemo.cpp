#include "rating/ConversionMemo.h"

#include "platform/TextToFloat.h"
#include "rating/TextKey.h"

namespace veldra {

ConversionMemo::ConversionMemo(std::string_view decimalSeparator)
    : decimalSeparator_(decimalSeparator) {}

const Extended* ConversionMemo::Remembered(std::string_view text) {
    Key key;
    Key::Make({text}, key); // Find has left out longer texts
    Place& place = places_.For(key.Mixed());
    const bool hit = place.key == key;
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
