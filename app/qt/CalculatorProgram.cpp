#include "app/qt/CalculatorProgram.h"

#include "VeldraVersion.h"
#include "app/qt/FontConfigurationPreload.h"
#include "platform/qt/WindowsFontSubstitutes.h"
#include "window/WindowLayout.h"
#include "window/qt/ApplicationIcon.h"
#include "window/qt/WindowFonts.h"

#include <QApplication>

namespace veldra {

namespace {

const QString kApplicationTitle = QString::fromLatin1(
    layout::kApplicationTitle.data(), static_cast<qsizetype>(layout::kApplicationTitle.size()));

// Runs before the window's members are built: the fonts must be known
// when the window lays out its labels.
QString PrepareApplication() {
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral(VELDRA_VERSION_TEXT));
    // Ties the window to its installed desktop entry (and so its menu icon).
    QApplication::setDesktopFileName(QStringLiteral("example.veldra.Calculator"));
    RegisterWindowsFontSubstitutes();
    // The window's font for everything that takes the application's: edit
    // boxes lay out their text in it before they learn their own font, and
    // the message boxes match the window. Looking up the desktop's generic
    // default instead is a fallback search of its own.
    QApplication::setFont(WindowFont());
    QApplication::setWindowIcon(ApplicationIcon());
    return kApplicationTitle;
}

} // namespace

CalculatorProgram::CalculatorProgram()
    : errors_(PrepareApplication()), frmMain_(warnings_, errors_, opener_) {}

int RunCalculator(int& argc, char* argv[], const std::function<void(TfrmMain&)>& onWindowBuilt) {
    FontConfigurationPreload fontConfiguration;
    QApplication application(argc, argv);
    fontConfiguration.Finish();
    CalculatorProgram program;
    if (onWindowBuilt) {
        onWindowBuilt(program.MainWindow());
    }
    program.MainWindow().show();
    return QApplication::exec();
}

} // namespace veldra
