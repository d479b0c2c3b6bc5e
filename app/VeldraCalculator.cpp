// Program unit VeldraCalculator: start-up of the calculator.

#include "ApplicationIcon.h"
#include "DesktopAddressOpener.h"
#include "QtMessageBoxes.h"
#include "WindowsFontSubstitutes.h"
#include "uMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString title = QStringLiteral("Veldra Calculator");
    QApplication::setApplicationName(title);
    veldra::RegisterWindowsFontSubstitutes();
    QApplication::setWindowIcon(veldra::ApplicationIcon());

    veldra::QtWarningBox warnings;
    veldra::QtErrorBox errors(title);
    veldra::DesktopAddressOpener opener;
    veldra::TfrmMain frmMain(warnings, errors, opener);
    frmMain.show();

    QApplication::exec();
    return 0; // closing the window is the only way out, and always a clean one
}
