#include "WindowFonts.h"

#include "WindowLayout.h"
#include "WindowsFontSubstitutes.h"

namespace veldra {

namespace {

QFont FontOf(layout::FontRole role) {
    const layout::FontFace face = layout::Font(role);
    QFont font(InstalledFamilyOrSubstitute(
        QString::fromLatin1(face.family.data(), static_cast<qsizetype>(face.family.size()))));
    font.setPixelSize(face.pixelHeight);
    font.setBold(face.bold);
    return font;
}

} // namespace

QFont WindowFont() {
    return FontOf(layout::FontRole::Window);
}

QFont HeadingFont() {
    return FontOf(layout::FontRole::Heading);
}

QFont DisplayFont() {
    return FontOf(layout::FontRole::Display);
}

} // namespace veldra
