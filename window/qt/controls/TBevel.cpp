/*
 * Paints a one-pixel sunken frame in the palette's dark and light colours.
 */
#include "window/qt/controls/TBevel.h"

#include <QPainter>

namespace veldra {

TBevel::TBevel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    // Drawn second, so the light lines own the top right and bottom left corners, where they meet
    // the dark ones.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
}

} // namespace veldra
