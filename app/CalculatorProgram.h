#pragma once

#include "DesktopAddressOpener.h"
#include "QtMessageBoxes.h"
#include "uMain.h"

namespace veldra {

// Start-up of the program on an existing QApplication: the application
// title (the caption of the error box), the fonts, the task-bar icon, and
// the main window with the real message boxes and address opener.
class CalculatorProgram {
public:
    CalculatorProgram();

    TfrmMain& MainWindow() { return frmMain_; }

private:
    QtWarningBox warnings_;
    QtErrorBox errors_;
    DesktopAddressOpener opener_;
    TfrmMain frmMain_;
};

} // namespace veldra
