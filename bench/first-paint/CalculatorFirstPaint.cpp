// The calculator's start-up, ending at its first painted window.
#include "ApplicationIcon.h"
#include "DesktopAddressOpener.h"
#include "QtMessageBoxes.h"
#include "QuitOnFirstPaint.h"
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
    QuitOnFirstPaint probe(frmMain);
    frmMain.show();
    return QApplication::exec();
}
