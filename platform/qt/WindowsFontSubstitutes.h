#pragma once

#include <QString>

namespace veldra {

// The window asks for Tahoma and MS Sans Serif. Where the desktop lacks
// them, the metric-compatible Tahoma that Debian ships with Wine's fonts
// (package fonts-wine) is registered for this process and stands in for MS
// Sans Serif too, so that texts are laid out at the widths the window was
// designed for. Without it the system's own substitution applies. Call after
// the application object exists and before the window is created.
void RegisterWindowsFontSubstitutes();

// The family to put in a font that asks for `family`: the family itself
// where the desktop has it, else its first installed substitute (either as
// the font database spells it), else `family` as given, for the system's
// own substitution to handle.
// Asking for a missing family outright costs a full fallback search of the
// font configuration, a good part of the window's start-up time.
QString InstalledFamilyOrSubstitute(const QString& family);

} // namespace veldra
