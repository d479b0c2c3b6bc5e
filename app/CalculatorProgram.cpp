#include "CalculatorProgram.h"

#include "ApplicationIcon.h"
#include "WindowsFontSubstitutes.h"

#include <QApplication>

namespace veldra {

namespace {

const QString kApplicationTitle = QStringLiteral("Veldra Calculator");

// Runs before the window's members are built: the fonts must be known
// when the window lays out its labels.
QString PrepareApplication() {
    QApplication::setApplicationName(kApplicationTitle);
    RegisterWindowsFontSubstitutes();
    QApplication::setWindowIcon(ApplicationIcon());
    return kApplicationTitle;
}

} // namespace

CalculatorProgram::CalculatorProgram()
    : errors_(PrepareApplication()), frmMain_(warnings_, errors_, opener_) {}

} // namespace veldra
