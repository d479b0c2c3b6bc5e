#pragma once

#include "window/win32/uMain.h"

#include <windows.h>

#include <functional>

namespace veldra {

// The whole start-up and run: the application window, the real message
// boxes and shell, the main window shown centred with Edit1 focused, and
// the event loop until the window closes. `onShown` sees the window once
// it is shown (the start-up benchmark watches it there).
void RunCalculator(HINSTANCE instance, const std::function<void(TfrmMain&)>& onShown = {});

} // namespace veldra
