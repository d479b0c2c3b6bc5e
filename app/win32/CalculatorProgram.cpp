#include "CalculatorProgram.h"

#include "ApplicationWindow.h"
#include "MessageLoop.h"
#include "ShellAddressOpener.h"
#include "Win32MessageBoxes.h"
#include "WindowLayout.h"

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
