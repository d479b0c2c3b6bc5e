// The calculator's own start-up, ended once its window has painted.

#include "app/win32/CalculatorProgram.h"
#include "bench/win32-first-paint/QuitOncePainted.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    veldra::RunCalculator(instance, [](veldra::TfrmMain&) { QuitOncePainted(); });
    return 0;
}
