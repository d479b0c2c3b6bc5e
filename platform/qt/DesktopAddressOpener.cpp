#include "platform/qt/DesktopAddressOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace veldra {

void DesktopAddressOpener::Open(std::string_view address) {
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
    // A missing browser is the desktop's to report, not ours.
    QDesktopServices::openUrl(url);
}

} // namespace veldra
