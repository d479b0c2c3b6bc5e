// The calculator's start-up, ending at its first painted window.
#include "CalculatorProgram.h"
#include "FontConfigurationPreload.h"
#include "QuitOnFirstPaint.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    veldra::FontConfigurationPreload fontConfiguration;
    QApplication application(argc, argv);
    fontConfiguration.Finish();
    veldra::CalculatorProgram program;
    QuitOnFirstPaint probe(program.MainWindow());
    program.MainWindow().show();
    return QApplication::exec();
}
