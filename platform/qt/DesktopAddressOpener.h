#pragma once

#include "platform/AddressOpener.h"

namespace veldra {

// Opens the address through QDesktopServices (xdg-open on Linux desktops),
// which starts the handler detached and does not wait for it.
class DesktopAddressOpener final : public AddressOpener {
public:
    void Open(std::string_view address) override;
};

} // namespace veldra
