// Program unit VeldraCalculator on Windows: start-up of the calculator.

#include "ApplicationWindow.h"
#include "MessageLoop.h"
#include "ShellAddressOpener.h"
#include "Win32MessageBoxes.h"
#include "WindowLayout.h"
#include "uMain.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    using namespace veldra;
    ApplicationWindow application(instance);
    Win32WarningBox warnings;
    Win32ErrorBox errors(layout::kApplicationTitle);
    ShellAddressOpener opener(application.Handle());
    TfrmMain frmMain(instance, warnings, errors, opener);
    frmMain.Show();
    RunMessageLoop(frmMain);
    return 0; // closing the window is the only way out, and always a clean one
}
