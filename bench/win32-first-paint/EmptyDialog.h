#pragma once
// The yardstick window: a dialog frame of the calculator's client size,
// with a class of its own and nothing in it.

#include "window/WindowLayout.h"

#include <windows.h>

inline HWND CreateEmptyDialog(HINSTANCE instance, const wchar_t* className,
                              const wchar_t* caption) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = className;
    RegisterClassExW(&type);
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
    RECT frame{0, 0, veldra::layout::kClientWidth, veldra::layout::kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return CreateWindowExW(exStyle, className, caption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           instance, nullptr);
}
