/*
 * Shows warnings and errors as Qt message boxes, both through one helper that returns once the
 * user dismisses the box.
 */
#include "platform/qt/QtMessageBoxes.h"

#include "platform/ErrorBoxText.h"

#include <QMessageBox>

namespace veldra {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ShowModal(QMessageBox::Icon icon, const QString& title, const QString& text) {
    // No parent: the box centres itself on the screen.
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Runs a nested event loop, so timers and queued events still fire while the caller waits
    // here.
    box.exec();
}

} // namespace

void QtWarningBox::ShowWarning(std::string_view text) {
    ShowModal(QMessageBox::Warning, QStringLiteral("Warning"), FromUtf8(text));
}

void QtErrorBox::ShowError(std::string_view message) {
    ShowModal(QMessageBox::Critical, title_, FromUtf8(ErrorBoxText(message)));
}

} // namespace veldra
