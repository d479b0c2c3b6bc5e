#pragma once

#include <QLabel>

namespace veldra {

// A plain-text label whose bold text stays bold on a scaled screen.
//
// The window's bold fonts are the regular face emboldened by FreeType. Drawn
// through the scaling of a high-DPI screen, that emboldening is worked out
// for the unscaled size and nearly vanishes; so on such a screen a bold
// text is drawn at the screen's own pixel size, unscaled, and put in place
// pixel for pixel. At 100 % the label draws as any QLabel.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    // The width the text takes on this label's screen: at a scale above
    // 100 % the text drawn at the screen's size may run a little wider than
    // at 100 % scaled up.
    int TextWidth(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool DrawnAtDeviceSize() const;
    QFont DeviceFont() const;
};

} // namespace veldra
