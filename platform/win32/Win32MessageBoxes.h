#pragma once

#include "platform/ErrorBox.h"
#include "platform/WarningBox.h"

#include <windows.h>

#include <string>

namespace veldra {

// A modal message box, centred on the screen. Once it has an owner (the
// calculator's window), the box belongs to that window: the window takes
// no input while the box is open, and when it closes, however it is
// closed, the window is active again with the focus where it was.
class Win32MessageBox {
public:
    void SetOwner(HWND owner) { owner_ = owner; }

protected:
    void Show(UINT icon, std::string_view title, std::string_view text) const;

private:
    HWND owner_ = nullptr;
};

// The warning box: titled "Warning", with the warning icon.
class Win32WarningBox final : public WarningBox, public Win32MessageBox {
public:
    void ShowWarning(std::string_view text) override;
};

// The standard error box, titled with the application title.
class Win32ErrorBox final : public ErrorBox, public Win32MessageBox {
public:
    explicit Win32ErrorBox(std::string_view applicationTitle) : title_(applicationTitle) {}
    void ShowError(std::string_view message) override;

private:
    std::string title_;
};

} // namespace veldra
