#pragma once

#include <QPlainTextEdit>

namespace veldra {

// Read-only, borderless, word-wrapping text without scroll bars, on the
// button-face colour. Reached only by a click; Enter in it presses nothing.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    QStringList Lines() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace veldra
