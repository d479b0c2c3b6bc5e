#include "WindowsFontSubstitutes.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace veldra {

void RegisterWindowsFontSubstitutes() {
    // Only the regular face: Wine's bold face falls back to another family
    // when asked for bold, while the regular one is emboldened cleanly.
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(tahoma)) {
        QFontDatabase::addApplicationFont(tahoma);
    }
    // Wine's MS Sans Serif is a bitmap face that does not scale to the
    // display size; its modern successor is drawn much like Tahoma.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"));
}

} // namespace veldra
