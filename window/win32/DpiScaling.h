#pragma once
// The window's lengths at the DPI of the monitor it is on. The layout table
// gives them at 96 dots per inch; Windows 10 tells each window its own DPI,
// older Windows one DPI for the whole system.

#include "window/WindowLayout.h"

#include <windows.h>

namespace veldra {

inline constexpr UINT kLayoutDpi = 96;

// A length of the layout at `dpi`, rounded to the nearest pixel.
inline int Scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), static_cast<int>(kLayoutDpi));
}

// A rectangle of the layout at `dpi`: each edge is scaled, so that controls
// that touch at 96 dpi still touch.
inline RECT Scaled(const layout::Bounds& at, UINT dpi) {
    return {Scaled(at.left, dpi), Scaled(at.top, dpi), Scaled(at.Right(), dpi),
            Scaled(at.Bottom(), dpi)};
}

// The DPI of the screen as a whole: the one Windows 7 and 8 use everywhere.
UINT SystemDpi();

// The DPI of the monitor the window is on (Windows 10 1607 on), else the
// system's.
UINT WindowDpi(HWND window);

// The window rectangle around `client` for a frame of this style at `dpi`
// (the frame's own lengths at that DPI where Windows can tell them).
RECT FrameAround(RECT client, DWORD style, DWORD exStyle, UINT dpi);

} // namespace veldra
