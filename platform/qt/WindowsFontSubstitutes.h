#pragma once

namespace veldra {

// The window asks for Tahoma and MS Sans Serif. Where the desktop lacks
// them, the metric-compatible Tahoma that Debian ships with Wine's fonts
// (package fonts-wine) is registered for this process and stands in for MS
// Sans Serif too, so that texts are laid out at the widths the window was
// designed for. Without it the system's own substitution applies. Call after the application object
// exists and before the window is created.
void RegisterWindowsFontSubstitutes();

} // namespace veldra
