/*
 * Exercises the window from the keyboard: the Tab order, what can be typed or pasted, and what
 * Enter, Escape, C and Alt+C do depending on where the focus is. Nearly every test first places
 * the focus and then sends keys, because the same key acts differently in an edit box, on a button
 * and in the memo. Whether an action ran is read from its visible effect, such as a filled class
 * label or a hidden window.
 */
#include "tests/window/qt/WindowFixture.h"

#include <QClipboard>

namespace veldra {
namespace {

// Adds to the window fixture what the closing tests need: waiting for the window to go, bringing
// it back, and giving a control the focus in the way it accepts.
class KeyboardTest : public WindowTest {
protected:
    // Closing may reach the window a moment after the key.
    bool Closes() const {
        // Polls for up to two seconds and returns as soon as the window is hidden.
        return QTest::qWaitFor([this] { return !window->isVisible(); }, 2000);
    }
    // Closing only hides the window, so the same object can be shown again. It must be active
    // before keys are sent. A failed assertion here leaves only this helper; the calling test
    // carries on.
    void ShowAgain() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The memo takes the focus from a click only; the others as from Tab.
    void FocusOn(QWidget* control) {
        if (control == window->Memo1) {
            // The click goes to the viewport, the child widget that receives mouse input in a Qt
            // scroll area.
            QTest::mouseClick(window->Memo1->viewport(), Qt::LeftButton);
        } else {
            control->setFocus(Qt::TabFocusReason);
        }
    }
};

TEST_F(KeyboardTest, StartsInTheTemperatureWithItsTextSelected) {
    EXPECT_EQ(Focused(), window->Edit1);
    EXPECT_EQ(window->Edit1->selectedText(), "0");
    Type("3");
    EXPECT_EQ(window->Edit1->text(), "3");
    // The focus is in an edit box, so Enter goes to the default button; 3 degrees with the other
    // start values gives 35.
    Press(Qt::Key_Return);
    EXPECT_EQ(window->Label1->text(), "35") << "Enter ran Calculate";
}

TEST_F(KeyboardTest, TabVisitsEditsThenButtonsAndWrapsAround) {
    // The focus starts in Edit1, so the list begins at Edit2 and ends with the wrap back to Edit1.
    // The memo and the picture are not stops.
    const std::vector<QWidget*> order{window->Edit2,    window->Edit3,   window->Edit4,
                                      window->Edit5,    window->btnCalc, window->btnClear,
                                      window->btnClose, window->Edit1};
    for (QWidget* next : order) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), next) << next->objectName().toStdString();
    }
    // Going backwards from Edit1 must wrap to the last button.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), window->btnClose);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), window->btnClear);
}

TEST_F(KeyboardTest, KeyboardFocusSelectsAllButAMouseClickPlacesTheCaret) {
    window->Edit2->setText("55");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), window->Edit2);
    EXPECT_EQ(window->Edit2->selectedText(), "55");

    window->Edit4->setText("123");
    QTest::mouseClick(window->Edit4, Qt::LeftButton, {}, QPoint(window->Edit4->width() - 4, 10));
    EXPECT_EQ(Focused(), window->Edit4);
    EXPECT_FALSE(window->Edit4->hasSelectedText());
}

TEST_F(KeyboardTest, OnlyDigitsCanBeTypedButPastedTextIsKept) {
    window->Edit3->setFocus(Qt::TabFocusReason);
    // Focus by Tab has selected the "0", so a refused key that still deleted the selection would
    // leave the box empty and fail here.
    Type("a-. x,+e");
    EXPECT_EQ(window->Edit3->text(), "0") << "refused characters leave the text unchanged";
    Press(Qt::Key_Space);
    EXPECT_EQ(window->Edit3->text(), "0");
    // The "0" is still selected after the refused keys, so the digits replace it.
    Type("42");
    EXPECT_EQ(window->Edit3->text(), "42");

    // Paste passes by the digit check, which is how signs and decimals can get in.
    QApplication::clipboard()->setText("-1.5");
    window->Edit3->selectAll();
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->Edit3->text(), "-1.5");
    // Backspace is not a digit, yet it must still edit the text.
    Press(Qt::Key_Backspace);
    EXPECT_EQ(window->Edit3->text(), "-1.");
}

TEST_F(KeyboardTest, LengthLimitsHoldForTypingAndPasting) {
    const struct {
        TEdit* edit;
        QString typed;
        QString kept;
    } cases[] = {
        {window->Edit1, "123", "12"},        {window->Edit2, "1234", "123"},
        {window->Edit3, "123456", "12345"},  {window->Edit4, "9999", "999"},
        {window->Edit5, "7777777", "77777"},
    };
    // Focusing each box selects its start value, so typing replaces it and only the typed digits
    // count towards the limit.
    for (const auto& c : cases) {
        c.edit->setFocus(Qt::TabFocusReason);
        Type(c.typed);
        EXPECT_EQ(c.edit->text(), c.kept) << c.edit->objectName().toStdString();
    }
    QApplication::clipboard()->setText("9876543");
    window->Edit1->setFocus(Qt::TabFocusReason);
    // Pasted text is cut to what fits: 2 of the 7 digits remain.
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->Edit1->text(), "98");
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonOrTheDefault) {
    window->Edit4->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    EXPECT_EQ(window->Label1->text(), "32");
    EXPECT_EQ(window->Label13->text(), "Green");

    window->btnClear->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    EXPECT_EQ(window->Label13->text(), "") << "Enter on Clear ran Clear";
    EXPECT_EQ(Focused(), window->Edit1);

    window->btnClose->setFocus(Qt::TabFocusReason);
    // Key_Enter is the key on the number pad and Key_Return the main one; both must press a
    // button.
    Press(Qt::Key_Enter);
    EXPECT_FALSE(window->isVisible()) << "Enter on Close ended the window";
}

TEST_F(KeyboardTest, ModifiedEnterPressesNothing) {
    // Edit1 would run the default Calculate and btnClose would hide the window, so a modified
    // Enter that got through shows up in one of the two checks.
    for (Qt::KeyboardModifier modifier :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        window->Edit1->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Return, modifier);
        window->btnClose->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Return, modifier);
        ASSERT_TRUE(window->isVisible()) << modifier;
    }
    EXPECT_TRUE(window->Label13->text().isEmpty()) << "no calculation ran";
}

TEST_F(KeyboardTest, EnterInTheMemoPressesNothing) {
    QTest::mouseClick(window->Memo1->viewport(), Qt::LeftButton);
    ASSERT_EQ(Focused(), window->Memo1);
    Press(Qt::Key_Return);
    EXPECT_TRUE(window->Label13->text().isEmpty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(KeyboardTest, AltCClosesFromAnyControl) {
    // Every control that can hold the focus: each edit box, each button and
    // the memo.
    const std::vector<QWidget*> controls{window->Edit1,    window->Edit2,    window->Edit3,
                                         window->Edit4,    window->Edit5,    window->btnCalc,
                                         window->btnClear, window->btnClose, window->Memo1};
    for (QWidget* control : controls) {
        const std::string name = control->objectName().toStdString();
        // The pass before closed the window, so it has to be shown again before a control can take
        // the focus.
        if (!window->isVisible()) {
            ShowAgain();
        }
        FocusOn(control);
        ASSERT_EQ(Focused(), control) << name;
        Press(Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(Closes()) << "Alt+C from " << name;
    }
}

TEST_F(KeyboardTest, CAloneClosesFromAButtonButNotFromAnEdit) {
    window->Edit1->setFocus(Qt::TabFocusReason);
    // In an edit box C is neither typed, as it is not a digit, nor taken as the shortcut for
    // Close.
    Press(Qt::Key_C);
    Press(Qt::Key_C, Qt::ShiftModifier);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Edit1->text(), "0");

    window->btnCalc->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_C, Qt::ShiftModifier);
    EXPECT_TRUE(Closes());
}

TEST_F(KeyboardTest, CAloneOnClearClosesToo) {
    window->btnClear->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_C);
    EXPECT_TRUE(Closes());
}

TEST_F(KeyboardTest, EscapeChangesNothing) {
    // An edit box and a button are both tried, since each handles keys in its own way; the casts
    // give the list one element type.
    for (QWidget* control :
         {static_cast<QWidget*>(window->Edit1), static_cast<QWidget*>(window->btnCalc)}) {
        control->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Focused(), control);
    }
    EXPECT_EQ(window->Edit1->text(), "0");
}

} // namespace
} // namespace veldra
