#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veldra {

// The places of a memo, picked by the high bits of a mixed key: a few
// hundred at first, all 2^PlaceBits once the memo has been asked often. A
// rater asked for a handful of rows (a page's table, one refused element)
// then clears kilobytes, not megabytes. Growing forgets what was
// remembered, which only costs those values being worked out again.
template <typename Place, int PlaceBits> class MemoPlaces {
public:
    Place& For(std::uint64_t mixed) {
        if (asked_ <= kGrowAfter) [[unlikely]] {
            if (asked_ == 0 || asked_ == kGrowAfter) {
                const int bits = asked_ == 0 ? kFirstBits : PlaceBits;
                places_.assign(std::size_t{1} << bits, Place{});
                shift_ = 64 - bits;
            }
            ++asked_;
        }
        return places_[mixed >> shift_];
    }

    // Whether all the places are in use: only then do a memo's hits tell
    // whether it pays.
    bool Grown() const { return asked_ > kGrowAfter; }

private:
    static constexpr int kFirstBits = PlaceBits < 8 ? PlaceBits : 8;
    static constexpr std::uint32_t kGrowAfter = 4096;

    std::vector<Place> places_;
    int shift_ = 64;
    std::uint32_t asked_ = 0;
};

} // namespace veldra
