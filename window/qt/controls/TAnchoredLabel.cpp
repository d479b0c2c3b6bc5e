/*
 * Keeps a label as large as its text while one edge stays still: a new caption first resizes the
 * label, then moves it from the stored anchor.
 */
#include "window/qt/controls/TAnchoredLabel.h"

#include <QFontMetrics>

namespace veldra {

TAnchoredLabel::TAnchoredLabel(Anchor anchor, QWidget* parent) : TLabel(parent), anchor_(anchor) {
    setAlignment(anchor == Anchor::Right ? (Qt::AlignRight | Qt::AlignTop)
                                         : (Qt::AlignLeft | Qt::AlignTop));
}

void TAnchoredLabel::Place(int anchorX, int top) {
    anchorX_ = anchorX;
    move(anchorX, top);
    SetCaption(text());
}

void TAnchoredLabel::SetCaption(const QString& caption) {
    setText(caption);
    FitToText();
    // Needs the width FitToText has just set: with the right edge at 200, a text 30 wide starts at
    // 170.
    const int left = anchor_ == Anchor::Right ? anchorX_ - width() : anchorX_;
    move(left, y());
}

void TAnchoredLabel::FitToText() {
    const QFontMetrics metrics(font());
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    resize(TextWidth(shown), metrics.height());
}

} // namespace veldra
