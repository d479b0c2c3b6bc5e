#pragma once

#include "window/WindowLayout.h"

#include <windows.h>

namespace veldra {

// A new font of the layout table's `role` at `dpi`; the caller deletes it.
HFONT CreateLayoutFont(layout::FontRole role, UINT dpi);

} // namespace veldra
