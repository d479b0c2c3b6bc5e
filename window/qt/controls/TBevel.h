#pragma once

#include <QWidget>

namespace veldra {

// Sunken frame: 1-pixel shadow line on the left and top, highlight line on
// the right and bottom, nothing inside.
class TBevel : public QWidget {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace veldra
