/*
 * Shows read-only text wrapped to the control's width and gives it back as a list. Lines returns
 * the paragraphs of the document, not the rows that wrapping makes of them.
 */
#include "window/qt/controls/TMemo.h"

#include <QKeyEvent>
#include <QTextBlock>

namespace veldra {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Button);
    QPalette colours = palette();
    // The text area fills itself with Base, so that role has to take the button colour as well.
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    setPalette(colours);
    document()->setDocumentMargin(0);
}

QStringList TMemo::Lines() const {
    QStringList lines;
    // An empty document still holds one block, which would come back as a single empty line.
    if (document()->isEmpty()) {
        return lines;
    }
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines << block.text();
    }
    return lines;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept(); // keep Enter from reaching the default button
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace veldra
