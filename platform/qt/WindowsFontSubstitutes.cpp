#include "platform/qt/WindowsFontSubstitutes.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <optional>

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

QString InstalledFamilyOrSubstitute(const QString& family) {
    // The installed families, compared as written: asking the database
    // whether it has a family resolves aliases through the font
    // configuration, nearly as dear as the fallback search itself.
    const QStringList installed = QFontDatabase::families();
    const auto installedSpelling = [&installed](const QString& name) -> std::optional<QString> {
        for (const QString& candidate : installed) {
            if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
                return candidate;
            }
        }
        return std::nullopt;
    };
    if (const auto own = installedSpelling(family)) {
        return *own;
    }
    // Substitutes come back in lower case; the database's spelling is kept.
    const QStringList substitutes = QFont::substitutes(family);
    for (const QString& substitute : substitutes) {
        if (const auto standIn = installedSpelling(substitute)) {
            return *standIn;
        }
    }
    return family;
}

} // namespace veldra
