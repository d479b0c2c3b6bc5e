#include "window/qt/controls/TEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace veldra {

namespace {

// A key that would type something other than digits. Control characters
// (Backspace, Ctrl+V and the like) are editing commands, not typing.
bool TypesNonDigit(const QString& text) {
    for (QChar c : text) {
        if (c.isPrint() && !(c >= u'0' && c <= u'9')) {
            return true;
        }
    }
    return false;
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::keyPressEvent(QKeyEvent* event) {
    // With Ctrl held a key is a command (Ctrl+V pastes), not typing.
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    if (!command && TypesNonDigit(event->text())) {
        event->accept(); // refused here, and not passed on to the window
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (TypesNonDigit(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) {
        selectAll();
    }
}

} // namespace veldra
