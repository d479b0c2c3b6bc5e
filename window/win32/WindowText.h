#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace veldra {

// A control's text as Windows holds it.
inline std::wstring WindowText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    return text;
}

} // namespace veldra
