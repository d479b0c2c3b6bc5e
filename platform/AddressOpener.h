#pragma once

#include <string_view>

namespace veldra {

// Asks the desktop to open a web address with the user's default handler.
// Returns at once; whether the request succeeded is not reported.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void Open(std::string_view address) = 0;
};

} // namespace veldra
