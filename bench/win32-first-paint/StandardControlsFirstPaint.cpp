// The empty dialog with the calculator's windowed controls and nothing else:
// its five edit boxes, three buttons and memo, each made with the window's
// own class, styles, place, font and text, ended once painted. No labels,
// frames or picture: the least any window offering these controls costs to
// start.

#include "ControlWindowType.h"
#include "EmptyDialog.h"
#include "QuitOncePainted.h"
#include "WideText.h"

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
            const veldra::layout::FontFace face = veldra::layout::Font(entry.font);
            font = CreateFontW(-face.pixelHeight, 0, 0, 0, face.bold ? FW_BOLD : FW_NORMAL, FALSE,
                               FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               veldra::WideFromUtf8(face.family).c_str());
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
