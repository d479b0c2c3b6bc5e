#pragma once

#include <string_view>

namespace veldra {

// The modal warning box: title "Warning", the warning icon, the text and one
// "OK" button, centred on the screen. Returns when the user dismisses it.
class WarningBox {
public:
    virtual ~WarningBox() = default;
    virtual void ShowWarning(std::string_view text) = 0;
};

} // namespace veldra
