#pragma once

#include "window/WindowLayout.h"

#include <windows.h>

namespace veldra {

// The window class and styles a control of the layout table is made with.
// A frame has no window: its class is null.
struct ControlWindowType {
    const wchar_t* className = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
};

ControlWindowType WindowTypeOf(const layout::ControlEntry& entry);

} // namespace veldra
