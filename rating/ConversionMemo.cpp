#include "rating/ConversionMemo.h"

#include "platform/TextToFloat.h"

#include <bit>
#include <cstring>

namespace veldra {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the keys are assembled with their first byte lowest");

// The `n` (at most 8) bytes at `bytes` as the low bytes of a word, the rest
// zero, read in at most three loads that stay within them: a cell may end
// where its buffer does.
std::uint64_t LoadUpTo8(const char* bytes, std::size_t n) {
    if (n >= 4) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + n - 4, 4);
        return low | std::uint64_t{high} << (8 * (n - 4)); // the overlap holds the same bytes
    }
    if (n == 0) {
        return 0;
    }
    const auto byte = [bytes](std::size_t i) {
        return std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    };
    return byte(0) | byte(n / 2) | byte(n - 1);
}

} // namespace

ConversionMemo::ConversionMemo(std::string_view decimalSeparator)
    : decimalSeparator_(decimalSeparator), places_(kPlaces) {}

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
    Place& place = places_[mixed >> (64 - kPlaceBits)];
    const bool hit = place.key.words[0] == key.words[0] && place.key.words[1] == key.words[1] &&
                     place.key.words[2] == key.words[2] && place.key.size == key.size;
    gate_.Count(hit);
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
