#include "Win32MessageBoxes.h"

#include "ErrorBoxText.h"
#include "WideText.h"

#include <windows.h>

namespace veldra {

namespace {

void ShowModal(UINT icon, std::string_view title, std::string_view text) {
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | icon | MB_TASKMODAL | MB_SETFOREGROUND);
}

} // namespace

void Win32WarningBox::ShowWarning(std::string_view text) {
    ShowModal(MB_ICONWARNING, "Warning", text);
}

void Win32ErrorBox::ShowError(std::string_view message) {
    ShowModal(MB_ICONERROR, title_, ErrorBoxText(message));
}

} // namespace veldra
