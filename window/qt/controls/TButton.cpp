/*
 * Drops Enter when it comes with Shift, Ctrl or Alt, and leaves other keys to QPushButton.
 */
#include "window/qt/controls/TButton.h"

#include <QKeyEvent>

namespace veldra {

TButton::TButton(QWidget* parent) : QPushButton(parent) {}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The mask leaves out the keypad modifier, so a plain Enter on the keypad still presses.
    const auto modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (enter && modifiers != Qt::NoModifier) {
        event->accept(); // a modified Enter presses nothing
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace veldra
