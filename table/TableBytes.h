#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace veldra {

// An allocator that leaves new elements uninitialised where a vector grows
// (resize), instead of zero-filling them: a block of a table is grown by a
// read's size and the read then fills it, and rated rows are written into
// room made ahead of them, so zeroing it first only costs time.
template <typename T> struct UninitialisedAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <typename U> struct rebind { using other = UninitialisedAllocator<U>; };
    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

// Bytes of a table in hand: read and not yet rated, or rated and not yet
// written out.
using TableBytes = std::vector<char, UninitialisedAllocator<char>>;

} // namespace veldra
