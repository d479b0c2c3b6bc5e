#include "WindowFonts.h"

#include "WindowLayout.h"
#include "WindowsFontSubstitutes.h"

namespace veldra {

namespace {

QFont FontOf(layout::FontRole role) {
    const layout::FontSpec spec = layout::Font(role);
    QFont font(InstalledFamilyOrSubstitute(
        QString::fromLatin1(spec.face.data(), static_cast<qsizetype>(spec.face.size()))));
    font.setPixelSize(spec.pixelHeight);
    font.setBold(spec.bold);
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
