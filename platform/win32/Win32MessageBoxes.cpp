#include "platform/win32/Win32MessageBoxes.h"

#include "platform/ErrorBoxText.h"
#include "platform/win32/WideText.h"

namespace veldra {

void Win32MessageBox::Show(UINT icon, std::string_view title, std::string_view text) const {
    // Without an owner the box is modal to the whole task; with one, to
    // that window, which Windows then activates again when the box closes.
    HWND focus = GetFocus();
    const UINT modality = owner_ != nullptr ? MB_APPLMODAL : MB_TASKMODAL | MB_SETFOREGROUND;
    MessageBoxW(owner_, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | icon | modality);
    if (owner_ != nullptr && focus != nullptr && IsWindow(focus) && IsChild(owner_, focus)) {
        SetForegroundWindow(owner_);
        SetFocus(focus);
    }
}

void Win32WarningBox::ShowWarning(std::string_view text) {
    Show(MB_ICONWARNING, "Warning", text);
}

void Win32ErrorBox::ShowError(std::string_view message) {
    Show(MB_ICONERROR, title_, ErrorBoxText(message));
}

} // namespace veldra
