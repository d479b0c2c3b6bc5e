#pragma once

#include "platform/DoubleToText.h"
#include "rating/HitRateGate.h"
#include "rating/MemoPlaces.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldra {

// The shortest texts of computed indexes (DoubleToText), remembered by the
// index's 64 bits: a station's table comes to the same index again and
// again, and writing one's shortest text costs several hundred
// instructions. A fixed number of places, each holding the last index that
// fell on it; where few lookups hit, the text is worked out each time.
class IndexTextMemo {
public:
    // DoubleToText(index, ...): valid until the next call.
    std::string_view Text(double index);

private:
    static constexpr int kPlaceBits = 16;
    static constexpr std::size_t kLongestText = 23;

    struct Place {
        std::uint64_t bits = 0;
        std::uint8_t size = 0; // 0: an empty place (no double's text is empty)
        std::array<char, kLongestText> text{};
    };

    MemoPlaces<Place, kPlaceBits> places_;
    DoubleTextBuffer buffer_{};
    // A miss costs a few instructions against several hundred saved by a hit.
    HitRateGate gate_{HitRateGate::kStretch / 32};
};

} // namespace veldra
