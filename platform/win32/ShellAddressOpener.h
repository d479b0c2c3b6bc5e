#pragma once

#include "platform/AddressOpener.h"

#include <windows.h>

namespace veldra {

// Asks the shell to perform its default action on the address (for a web
// address: open it in the default browser), shown without activation. Any
// message about a failure comes from the shell, owned by `owner`.
class ShellAddressOpener final : public AddressOpener {
public:
    explicit ShellAddressOpener(HWND owner) : owner_(owner) {}
    void Open(std::string_view address) override;

private:
    HWND owner_;
};

} // namespace veldra
