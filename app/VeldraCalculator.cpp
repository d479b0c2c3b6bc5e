// Program unit VeldraCalculator: start-up of the calculator.

#include "CalculatorProgram.h"
#include "FontConfigurationPreload.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    veldra::FontConfigurationPreload fontConfiguration;
    QApplication application(argc, argv);
    fontConfiguration.Finish();
    veldra::CalculatorProgram program;
    program.MainWindow().show();
    QApplication::exec();
    return 0; // closing the window is the only way out, and always a clean one
}
