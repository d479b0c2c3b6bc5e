#pragma once

#include <QLineEdit>

namespace veldra {

// Single-line edit box that lets only the digits 0-9 be typed (pasted text
// is not filtered) and selects its whole text when it receives the focus
// from the keyboard or the program, but not from a mouse click.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace veldra
