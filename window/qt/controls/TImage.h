#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace veldra {

// A picture stretched to fill the control, with a pointing-hand cursor.
// `clicked` comes when the left button is pressed and released over it; a
// double click gives one click, not two. Screen readers see it as a link
// they can press (ControlAccessibility.h).
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Shows `picture` stretched to the control's size (proportions not
    // kept). On a screen scaled above 100 %, `sharp` is drawn instead: the
    // same picture at twice the size, stretched to the screen's pixels.
    // Size the control first.
    void SetPicture(const QImage& picture, const QImage& sharp = {});
    const QPixmap& Picture() const { return picture_; }

    // Clicks the picture as the mouse would: what a screen reader's
    // "press" on the link does.
    void Activate() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const QPixmap& PictureFor(qreal ratio);

    QPixmap picture_;
    QImage sharp_;
    QPixmap scaled_; // sharp_ at the last scale drawn
    bool pressed_ = false;
};

} // namespace veldra
