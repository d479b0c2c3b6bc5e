#include "TImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace veldra {

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TImage::SetPicture(const QImage& picture) {
    const QSize target = size();
    picture_ =
        QPixmap::fromImage(picture.size() == target ? picture
                                                    : picture.scaled(target, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation));
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click arrives as a press and then this
    // event; it starts no new click, so its release opens nothing.
    pressed_ = false;
    event->accept();
}

} // namespace veldra
