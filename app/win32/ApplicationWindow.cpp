#include "app/win32/ApplicationWindow.h"

#include "platform/win32/WideText.h"
#include "window/WindowLayout.h"

namespace veldra {

namespace {

constexpr wchar_t kClassName[] = L"VeldraApplication";

} // namespace

ApplicationWindow::ApplicationWindow(HINSTANCE instance) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = DefWindowProcW;
    type.hInstance = instance;
    type.hIcon = LoadIconW(instance, L"MAINICON");
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
    // Never shown: WS_POPUP without WS_VISIBLE, and a tool window so that
    // no task-bar button is made for it.
    handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName,
                              WideFromUtf8(layout::kApplicationTitle).c_str(), WS_POPUP, 0, 0, 0, 0,
                              nullptr, nullptr, instance, nullptr);
}

ApplicationWindow::~ApplicationWindow() {
    DestroyWindow(handle_);
}

} // namespace veldra
