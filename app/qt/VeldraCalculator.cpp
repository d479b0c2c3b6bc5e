// Program unit VeldraCalculator: start-up of the calculator.

#include "CalculatorProgram.h"

int main(int argc, char* argv[]) {
    veldra::RunCalculator(argc, argv);
    return 0; // closing the window is the only way out, and always a clean one
}
