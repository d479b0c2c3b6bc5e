#pragma once

#include "ErrorBox.h"
#include "WarningBox.h"

#include <string>

namespace veldra {

// Modal warning box, centred on the screen: MessageBoxW without an owner,
// task-modal so that the window takes no input while it is open.
class Win32WarningBox final : public WarningBox {
public:
    void ShowWarning(std::string_view text) override;
};

// The standard error box, titled with the application title.
class Win32ErrorBox final : public ErrorBox {
public:
    explicit Win32ErrorBox(std::string_view applicationTitle) : title_(applicationTitle) {}
    void ShowError(std::string_view message) override;

private:
    std::string title_;
};

} // namespace veldra
