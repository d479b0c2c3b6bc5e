// The calculator's own start-up, ended once its window has painted.

#include "CalculatorProgram.h"
#include "QuitOncePainted.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    veldra::RunCalculator(instance, [](veldra::TfrmMain&) { QuitOncePainted(); });
    return 0;
}
