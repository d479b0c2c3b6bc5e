/*
 * Turns a font role of the layout into a QFont, sized in pixels rather than points so that the
 * screen's DPI setting does not alter it.
 */
#include "window/qt/WindowFonts.h"

#include "platform/qt/WindowsFontSubstitutes.h"

namespace veldra {

QFont FontFor(layout::FontRole role) {
    const layout::FontFace face = layout::Font(role);
    QFont font(InstalledFamilyOrSubstitute(
        QString::fromLatin1(face.family.data(), static_cast<qsizetype>(face.family.size()))));
    font.setPixelSize(face.pixelHeight);
    font.setBold(face.bold);
    return font;
}

QFont WindowFont() {
    return FontFor(layout::FontRole::Window);
}

} // namespace veldra
