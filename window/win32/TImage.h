#pragma once

#include <windows.h>

namespace veldra {

// The clickable picture: a child window that draws its bitmap stretched to
// fill it (proportions not kept) and shows the pointing hand. It tells its
// parent of a click with WM_COMMAND and STN_CLICKED when the left button
// was pressed and released over it; a double click gives one click.
namespace TImage {

inline constexpr wchar_t kClassName[] = L"VeldraTImage";

// Registers the window class once per process.
void Register(HINSTANCE instance);

// The bitmap to draw; the caller keeps it alive while the control lives.
void SetPicture(HWND control, HBITMAP picture);
HBITMAP Picture(HWND control);

} // namespace TImage

} // namespace veldra
