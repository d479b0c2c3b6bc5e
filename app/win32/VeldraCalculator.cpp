// Program unit VeldraCalculator on Windows: start-up of the calculator.

#include "app/win32/CalculatorProgram.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    veldra::RunCalculator(instance);
    return 0; // closing the window is the only way out, and always a clean one
}
