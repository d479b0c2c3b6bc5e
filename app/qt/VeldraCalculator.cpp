// Program unit VeldraCalculator: start-up of the calculator.

#include "app/qt/CalculatorProgram.h"
#include "app/qt/VersionOption.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (veldra::PrintVersionIfAsked(argc, argv, stdout)) {
        return 0;
    }
    veldra::RunCalculator(argc, argv);
    return 0; // closing the window is the only way out, and always a clean one
}
