/*
 * Makes the window's three fonts, asking InstalledFamilyOrSubstitute which family to use for each
 * name.
 */
#include "WindowFonts.h"

#include "WindowsFontSubstitutes.h"

namespace veldra {

namespace {

QFont FontOf(const char* family, int pixelSize, bool bold) {
    QFont font(InstalledFamilyOrSubstitute(QString::fromLatin1(family)));
    // Pixels rather than points, so the size does not depend on the screen's dots per inch.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont WindowFont() {
    return FontOf("Tahoma", 11, false);
}

QFont HeadingFont() {
    return FontOf("MS Sans Serif", 11, true);
}

QFont DisplayFont() {
    return FontOf("MS Sans Serif", 24, true);
}

} // namespace veldra
