/*
 * Builds the application's icon from four square PNG resources, 16 to 64 pixels wide.
 */
#include "ApplicationIcon.h"

namespace veldra {

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/veldra/icons/veldra-calculator-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

} // namespace veldra
