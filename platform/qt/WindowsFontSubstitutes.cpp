#include "WindowsFontSubstitutes.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>

namespace veldra {

void RegisterWindowsFontSubstitutes() {
    static const char* const kFiles[] = {
        "/usr/share/wine/fonts/tahoma.ttf",
        "/usr/share/wine/fonts/tahomabd.ttf",
        "/usr/share/wine/fonts/ms_sans_serif.ttf",
    };
    for (const char* file : kFiles) {
        const QString path = QString::fromLatin1(file);
        if (QFile::exists(path)) {
            QFontDatabase::addApplicationFont(path);
        }
    }
}

} // namespace veldra
