#include "ShellAddressOpener.h"

#include "WideText.h"

#include <shellapi.h>

namespace veldra {

void ShellAddressOpener::Open(std::string_view address) {
    // No verb: the shell's default action. The result is not looked at.
    ShellExecuteW(owner_, nullptr, WideFromUtf8(address).c_str(), nullptr, nullptr,
                  SW_SHOWNOACTIVATE);
}

} // namespace veldra
