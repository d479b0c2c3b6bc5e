#pragma once

#include "window/win32/uMain.h"

#include <windows.h>

namespace veldra {

// Hands one message on as the program's event loop does: first to the
// window's own keys, then to the dialog manager (Tab, Shift+Tab, arrow
// keys), and otherwise to its window.
void DispatchFormMessage(TfrmMain& form, MSG& message);

// Dispatches messages one at a time until the window has closed.
void RunMessageLoop(TfrmMain& form);

} // namespace veldra
