#pragma once

#include "engine/Extended.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

namespace veldra {

// How CompactExtended keeps a value of type T: as it is, or (for an x87
// value) its bytes without the padding.
template <typename T, bool X87> struct ExtendedKeeping {
    using Kept = T;
    static void Put(const T& value, Kept& into) { into = value; }
    static T Get(const Kept& from) { return from; }
};
template <typename T> struct ExtendedKeeping<T, true> {
    static constexpr std::size_t kBytes = 10; // 64-bit significand, sign and exponent
    using Kept = std::array<unsigned char, kBytes>;
    static void Put(const T& value, Kept& into) { std::memcpy(into.data(), &value, kBytes); }
    static T Get(const Kept& from) {
        T value{};
        std::memcpy(&value, from.data(), kBytes);
        return value;
    }
};

// An extended value kept in the bytes that hold it: an x87 value in its 10
// bytes rather than the 16 (or 12) it takes with its padding, so that a
// memo's place stays small. Any other Extended is kept as it is.
class CompactExtended {
public:
    CompactExtended() = default;
    explicit CompactExtended(const Extended& value) { Keeping::Put(value, kept_); }
    Extended Value() const { return Keeping::Get(kept_); }

private:
    using Keeping = ExtendedKeeping<Extended, std::is_same_v<Extended, long double> &&
                                                  std::numeric_limits<long double>::digits == 64>;
    typename Keeping::Kept kept_{};
};

} // namespace veldra
