/*
 * Draws a picture over the whole control and turns a left press and release into one click.
 * SetPicture keeps a pixmap at the control's size and the sharper source; painting asks PictureFor
 * for the one that suits the screen's scale. The mouse handlers share pressed_, so that a release
 * counts only after a press.
 */
#include "window/qt/controls/TImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace veldra {

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void TImage::SetPicture(const QImage& picture, const QImage& sharp) {
    sharp_ = sharp;
    // A pixmap made from the previous sharp picture could still pass the size test in PictureFor
    // and be drawn again.
    scaled_ = QPixmap();
    const QSize target = size();
    picture_ =
        QPixmap::fromImage(picture.size() == target ? picture
                                                    : picture.scaled(target, Qt::IgnoreAspectRatio,
                                                                     Qt::SmoothTransformation));
    update();
}

const QPixmap& TImage::PictureFor(qreal ratio) {
    if (ratio <= 1.0 || sharp_.isNull()) {
        return picture_;
    }
    // A control 100 wide at a ratio of 1.5 needs 150 pixels; the cached pixmap serves until this
    // size changes.
    const QSize target(qRound(width() * ratio), qRound(height() * ratio));
    if (scaled_.isNull() || scaled_.size() != target) {
        scaled_ = QPixmap::fromImage(
            sharp_.size() == target
                ? sharp_
                : sharp_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(ratio);
    }
    return scaled_;
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), PictureFor(devicePixelRatioF()));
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
    // Cleared before the position is tested, so a release outside the control ends the press
    // without a click.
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
