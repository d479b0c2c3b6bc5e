// The baseline: an empty Qt dialog of the same size, built the same way.
#include "bench/first-paint/QuitOnFirstPaint.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setFixedSize(530, 382);
    dialog.setWindowTitle(QStringLiteral("Empty dialog"));
    QuitOnFirstPaint probe(dialog);
    dialog.show();
    return QApplication::exec();
}
