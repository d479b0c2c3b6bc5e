#pragma once

#include "platform/qt/DesktopAddressOpener.h"
#include "platform/qt/QtMessageBoxes.h"
#include "window/qt/uMain.h"

#include <functional>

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

// The whole start-up and run: reads the font configuration beside the
// display connection, makes the application and the program, lets
// `onWindowBuilt` see the window before it is shown (the start-up benchmark
// watches it there), shows it and runs the event loop. Returns the event
// loop's exit code.
int RunCalculator(int& argc, char* argv[],
                  const std::function<void(TfrmMain&)>& onWindowBuilt = {});

} // namespace veldra
