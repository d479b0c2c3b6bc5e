/*
 * Builds one icon from four embedded pictures, leaving the choice of size to whatever draws it.
 */
#include "window/qt/ApplicationIcon.h"

#include "window/qt/EmbeddedPictures.h"

#include <QPixmap>

namespace veldra {

QIcon ApplicationIcon() {
    QIcon icon;
    for (const EmbeddedPicture* picture :
         {&embedded::kIcon16, &embedded::kIcon32, &embedded::kIcon48, &embedded::kIcon64}) {
        icon.addPixmap(QPixmap::fromImage(picture->Image()));
    }
    return icon;
}

} // namespace veldra
