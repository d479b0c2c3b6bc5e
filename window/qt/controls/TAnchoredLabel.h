#pragma once

#include "window/qt/controls/TLabel.h"

namespace veldra {

// Auto-sized label. A right-aligned one keeps its right edge where it was
// placed and grows or shrinks to the left as its text changes. An empty
// text still takes the width of one space.
class TAnchoredLabel : public TLabel {
    Q_OBJECT
public:
    enum class Anchor { Left, Right };

    TAnchoredLabel(Anchor anchor, QWidget* parent = nullptr);

    // Fixes the anchored edge (the left edge, or for a right-anchored label
    // the right edge) and the top, and sizes the label to its text.
    void Place(int anchorX, int top);
    void SetCaption(const QString& caption);

private:
    void FitToText();

    Anchor anchor_;
    int anchorX_ = 0;
};

} // namespace veldra
