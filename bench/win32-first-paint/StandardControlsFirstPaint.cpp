// The empty dialog with the calculator's windowed controls and nothing else:
// its five edit boxes, three buttons and memo, each made with the window's
// own class, styles, place, font and text, ended once painted. No labels,
// frames or picture: the least any window offering these controls costs to
// start.

#include "bench/win32-first-paint/EmptyDialog.h"
#include "bench/win32-first-paint/QuitOncePainted.h"
#include "platform/win32/WideText.h"
#include "window/win32/ControlWindowType.h"
#include "window/win32/DpiScaling.h"
#include "window/win32/LayoutFont.h"

#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using veldra::layout::ControlKind;
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    HWND window = CreateEmptyDialog(instance, L"StandardControls", L"Standard controls");
    HFONT fonts[veldra::layout::kFontRoles.size()] = {};
    for (const veldra::layout::ControlEntry& entry : veldra::layout::kControls) {
        if (entry.kind != ControlKind::Edit && entry.kind != ControlKind::Button &&
            entry.kind != ControlKind::Memo) {
            continue;
        }
        HFONT& font = fonts[static_cast<std::size_t>(entry.font)];
        if (font == nullptr) {
            font = veldra::CreateLayoutFont(entry.font, veldra::kLayoutDpi);
        }
        const veldra::ControlWindowType type = veldra::WindowTypeOf(entry);
        HWND control =
            CreateWindowExW(type.exStyle, type.className, veldra::WideFromUtf8(entry.text).c_str(),
                            type.style, entry.bounds.left, entry.bounds.top, entry.bounds.width,
                            entry.bounds.height, window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    QuitOncePainted();
    return 0;
}
