#pragma once
// A shown main window whose message boxes and address opener are
// recorders, so that tests see what the user would see without blocking.

#include "platform/WarningBox.h"
#include "tests/rating/RecordingWarningBox.h"
#include "tests/window/RecordingSeams.h"
#include "window/SupportSite.h"
#include "window/qt/uMain.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace veldra {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TfrmMain>(warnings, errors, opener);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override { window.reset(); }

    // Keys go through the window system as real keystrokes do, so they
    // reach the focused control and trigger shortcuts.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    void Type(const QString& text) {
        for (QChar c : text) {
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        }
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }

    void SetInputs(const std::array<QString, 5>& texts) {
        TEdit* edits[] = {window->Edit1, window->Edit2, window->Edit3, window->Edit4,
                          window->Edit5};
        for (int i = 0; i < 5; ++i) {
            edits[i]->setText(texts[static_cast<std::size_t>(i)]);
        }
    }

    static QColor FontColour(const QWidget* control) {
        return control->palette().color(QPalette::WindowText);
    }

    RecordingWarningBox warnings;
    RecordingErrors errors;
    RecordingOpener opener;
    std::unique_ptr<TfrmMain> window;
};

} // namespace veldra
