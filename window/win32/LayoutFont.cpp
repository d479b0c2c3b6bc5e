#include "window/win32/LayoutFont.h"

#include "platform/win32/WideText.h"
#include "window/win32/DpiScaling.h"

namespace veldra {

HFONT CreateLayoutFont(layout::FontRole role, UINT dpi) {
    const layout::FontFace face = layout::Font(role);
    // A negative height asks for the character height, as the layout
    // gives it.
    return CreateFontW(-Scaled(face.pixelHeight, dpi), 0, 0, 0, face.bold ? FW_BOLD : FW_NORMAL,
                       FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       WideFromUtf8(face.family).c_str());
}

} // namespace veldra
