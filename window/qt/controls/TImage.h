#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace veldra {

// A picture stretched to fill the control, with a pointing-hand cursor.
// `clicked` comes when the left button is pressed and released over it; a
// double click gives one click, not two.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Shows `picture` stretched to the control's size (proportions not
    // kept). Size the control first.
    void SetPicture(const QImage& picture);
    const QPixmap& Picture() const { return picture_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool pressed_ = false;
};

} // namespace veldra
