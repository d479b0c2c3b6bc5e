#pragma once

#include <QPushButton>

namespace veldra {

// Push button that Enter presses only without Shift, Ctrl or Alt.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace veldra
