// Program unit VeldraCalculator: start-up of the calculator.

#include "CalculatorProgram.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    veldra::CalculatorProgram program;
    program.MainWindow().show();
    QApplication::exec();
    return 0; // closing the window is the only way out, and always a clean one
}
