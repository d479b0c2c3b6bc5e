#pragma once

#include <windows.h>

namespace veldra {

// The application's own hidden top-level window, titled with the
// application title. The shell owns its messages about the support link
// by it; the main window has its own task-bar button.
class ApplicationWindow {
public:
    explicit ApplicationWindow(HINSTANCE instance);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND Handle() const { return handle_; }

private:
    HWND handle_;
};

} // namespace veldra
