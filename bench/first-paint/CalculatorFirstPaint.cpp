// The calculator's start-up, ending at its first painted window.
#include "app/qt/CalculatorProgram.h"
#include "bench/first-paint/QuitOnFirstPaint.h"

int main(int argc, char* argv[]) {
    return veldra::RunCalculator(argc, argv, [](veldra::TfrmMain& window) {
        new QuitOnFirstPaint(window); // owned by the window
    });
}
