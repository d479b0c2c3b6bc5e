// The calculator's start-up, ending at its first painted window.
#include "CalculatorProgram.h"
#include "QuitOnFirstPaint.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    veldra::CalculatorProgram program;
    QuitOnFirstPaint probe(program.MainWindow());
    program.MainWindow().show();
    return QApplication::exec();
}
