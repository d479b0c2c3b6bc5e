#pragma once

#include "window/WindowLayout.h"

#include <QFont>

namespace veldra {

// The window's three fonts, at the pixel heights it was designed for:
// Tahoma 11 px for the window and its controls, MS Sans Serif 11 px bold for
// the headings and 24 px bold for the rating and its colour code. Each asks
// for the installed face or its stand-in (see WindowsFontSubstitutes.h).
QFont FontFor(layout::FontRole role);
QFont WindowFont();

} // namespace veldra
