#include "app/win32/CalculatorProgram.h"

#include "app/win32/ApplicationWindow.h"
#include "platform/win32/ShellAddressOpener.h"
#include "platform/win32/Win32MessageBoxes.h"
#include "window/WindowLayout.h"
#include "window/win32/MessageLoop.h"

namespace veldra {

void RunCalculator(HINSTANCE instance, const std::function<void(TfrmMain&)>& onShown) {
    ApplicationWindow application(instance);
    Win32WarningBox warnings;
    Win32ErrorBox errors(layout::kApplicationTitle);
    ShellAddressOpener opener(application.Handle());
    TfrmMain frmMain(instance, warnings, errors, opener);
    // The boxes belong to the window, so that the focus comes back to it.
    warnings.SetOwner(frmMain.Handle());
    errors.SetOwner(frmMain.Handle());
    frmMain.Show();
    if (onShown) {
        onShown(frmMain);
    }
    RunMessageLoop(frmMain);
}

} // namespace veldra
