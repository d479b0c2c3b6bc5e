#pragma once

#include <cstdint>

namespace veldra {

// Whether a memo still pays for its lookups. A lookup that misses costs
// more than the work it would have saved, so where few of a stretch of
// lookups hit (a column of full-precision readings that never repeat), the
// memo is passed by for a longer stretch, then tried again: a table whose
// readings start to repeat gets it back.
class HitRateGate {
public:
    // False while the memo is being passed by.
    bool Open() {
        if (passesLeft_ == 0) {
            return true;
        }
        --passesLeft_;
        return false;
    }

    void Count(bool hit) {
        hits_ += hit ? 1 : 0;
        if (++lookups_ < kStretch) {
            return;
        }
        if (hits_ < kStretch / 4) {
            passesLeft_ = kPass;
        }
        lookups_ = 0;
        hits_ = 0;
    }

private:
    static constexpr std::uint32_t kStretch = 4096;
    static constexpr std::uint32_t kPass = 16 * kStretch;

    std::uint32_t lookups_ = 0;
    std::uint32_t hits_ = 0;
    std::uint32_t passesLeft_ = 0;
};

} // namespace veldra
