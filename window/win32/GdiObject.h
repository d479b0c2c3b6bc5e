#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace veldra {

// Owns a GDI object (font, brush, bitmap) and deletes it with the owner.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

// Owns an icon made at run time.
struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

} // namespace veldra
