#pragma once

#include <string_view>

namespace veldra {

// The standard error box: titled with the application title, error icon,
// one "OK" button, the message made by ErrorBoxText. Returns when dismissed.
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    virtual void ShowError(std::string_view message) = 0;
};

} // namespace veldra
