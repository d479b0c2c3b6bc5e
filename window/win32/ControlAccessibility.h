#pragma once

#include "window/WindowLayout.h"

#include <windows.h>

namespace veldra {

// Gives a control what screen readers on Windows announce for it (through
// Microsoft Active Accessibility, which UI Automation also reads): the
// accessible name and description from the window's layout table in place
// of the ones Windows guesses, for a named label its text as the value, and
// for the picture the role of a link whose default action clicks it. The
// control answers WM_GETOBJECT with Windows' standard object for it, those
// properties changed. `entry` must outlive the control (the layout table
// does).
void AnnounceForAccessibility(HWND control, const layout::ControlEntry& entry);

} // namespace veldra
