#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace veldra {

// Owns a GDI object (font, bitmap) and deletes it with the owner.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

} // namespace veldra
