/*
 * Looks an index's text up by its bit pattern and falls back on DoubleToText for a miss or while
 * the gate is closed.
 */
#include "rating/IndexTextMemo.h"

#include <cstring>

namespace veldra {

std::string_view IndexTextMemo::Text(double index) {
    if (!gate_.Open()) {
        return DoubleToText(index, buffer_);
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &index, sizeof bits);
    Place& place = places_.For(bits * 0x9E3779B97F4A7C15u);
    // An empty place has bits 0, just like the index 0.0, so the size must be asked too.
    const bool hit = place.bits == bits && place.size != 0;
    if (places_.Grown()) {
        gate_.Count(hit);
    }
    if (hit) {
        return std::string_view(place.text.data(), place.size);
    }
    const std::string_view text = DoubleToText(index, buffer_);
    // A longer text is still returned, but the place keeps its earlier entry.
    if (text.size() <= kLongestText) {
        place.bits = bits;
        place.size = static_cast<std::uint8_t>(text.size());
        std::memcpy(place.text.data(), text.data(), text.size());
    }
    return text;
}

} // namespace veldra
