#include "platform/win32/ShellAddressOpener.h"

#include "platform/win32/WideText.h"

#include <shellapi.h>

namespace veldra {

void ShellAddressOpener::Open(std::string_view address) {
    // The shell is loaded at the first click, not at start-up: it is a large
    // library that the window needs for nothing else.
    using ShellExecuteCall = decltype(&ShellExecuteW);
    static HMODULE shell = LoadLibraryW(L"shell32.dll");
    // Through the generic function type, which a cast to any other may take.
    using Generic = void (*)();
    static const auto shellExecute = reinterpret_cast<ShellExecuteCall>(
        reinterpret_cast<Generic>(GetProcAddress(shell, "ShellExecuteW")));
    if (shellExecute == nullptr) {
        return;
    }
    // No verb: the shell's default action. The result is not looked at.
    shellExecute(owner_, nullptr, WideFromUtf8(address).c_str(), nullptr, nullptr,
                 SW_SHOWNOACTIVATE);
}

} // namespace veldra
