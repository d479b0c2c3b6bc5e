#pragma once
// Resources the Windows program loads by number. MAINICON is the one icon
// with a name: named entries come first in the file, so it stays the icon
// that Explorer shows.
#define VELDRA_CLOSE_GLYPH_ICON 101
