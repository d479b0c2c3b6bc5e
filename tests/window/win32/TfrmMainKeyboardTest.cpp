/*
 * Checks how the window answers the keyboard: where the focus goes, what the edits accept, and
 * which button Enter, Escape and the letter C press. Keys are given through Press and Type to
 * whatever has the focus, so each test first settles the focus with Tab, Focus or a click. The
 * outcome is read from the texts, from the selection, and from whether the form has closed. A
 * changed Label1 serves as the sign that Calculate ran.
 */
#include "tests/window/win32/WindowFixture.h"

namespace veldra {
namespace {

using KeyboardTest = WindowTest;

TEST_F(KeyboardTest, StartsInTheTemperatureWithItsTextSelected) {
    EXPECT_EQ(GetFocus(), form->Edit1);
    // One selected character is the start text "0", so the typed 3 replaces it and Enter
    // calculates with 3, not 30 or 03.
    EXPECT_EQ(SelectionOf(form->Edit1), std::make_pair(DWORD{0}, DWORD{1}));
    Type(L"3");
    EXPECT_EQ(TextOf(form->Edit1), "3");
    Press(VK_RETURN);
    EXPECT_EQ(TextOf(form->Label1), "35") << "Enter ran Calculate";
}

TEST_F(KeyboardTest, TabVisitsEditsThenButtonsAndWrapsAround) {
    // The focus starts in Edit1, so the first Tab reaches Edit2 and the eighth comes back to
    // Edit1. Shift+Tab from there wraps the other way, to btnClose.
    const std::vector<HWND> order{form->Edit2,   form->Edit3,    form->Edit4,    form->Edit5,
                                  form->btnCalc, form->btnClear, form->btnClose, form->Edit1};
    for (HWND next : order) {
        Press(VK_TAB);
        EXPECT_EQ(GetFocus(), next) << TextOf(next);
    }
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), form->btnClose);
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), form->btnClear);

    // Memo1 takes the focus from a click only, and Tab leaves it for its
    // neighbours in the order.
    Click(form->Memo1, {5, 5});
    EXPECT_EQ(GetFocus(), form->Memo1);
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), form->btnClose);
}

TEST_F(KeyboardTest, KeyboardFocusSelectsAllButAMouseClickPlacesTheCaret) {
    // Set before the focus arrives, because it is the arrival by Tab that selects the text: 0 to 2
    // for "55".
    SetTextOf(form->Edit2, L"55");
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), form->Edit2);
    EXPECT_EQ(SelectionOf(form->Edit2), std::make_pair(DWORD{0}, DWORD{2}));

    SetTextOf(form->Edit4, L"123");
    Click(form->Edit4, {55, 10});
    EXPECT_EQ(GetFocus(), form->Edit4);
    const auto [start, end] = SelectionOf(form->Edit4);
    EXPECT_EQ(start, end) << "nothing selected";
}

TEST_F(KeyboardTest, OnlyDigitsCanBeTypedButPastedTextIsKept) {
    Press(VK_TAB);
    Press(VK_TAB);
    ASSERT_EQ(GetFocus(), form->Edit3);
    // The "0" is selected at this point, so the refused characters must not delete the selection
    // either. It is still selected afterwards, which is why 42 replaces it.
    Type(L"a-. x,+e");
    EXPECT_EQ(TextOf(form->Edit3), "0") << "refused characters leave the text unchanged";
    Type(L"42");
    EXPECT_EQ(TextOf(form->Edit3), "42");

    // From 0 to -1 selects the whole text, so the paste replaces 42 instead of adding to it.
    SendMessageW(form->Edit3, EM_SETSEL, 0, -1);
    Paste(L"-1.5");
    EXPECT_EQ(TextOf(form->Edit3), "-1.5");
    // Backspace still edits a text that could not have been typed.
    Press(VK_BACK);
    EXPECT_EQ(TextOf(form->Edit3), "-1.");
}

TEST_F(KeyboardTest, LengthLimitsHoldForTypingAndPasting) {
    const struct {
        HWND edit;
        const wchar_t* typed;
        const char* kept;
    } cases[] = {
        {form->Edit1, L"123", "12"},        {form->Edit2, L"1234", "123"},
        {form->Edit3, L"123456", "12345"},  {form->Edit4, L"9999", "999"},
        {form->Edit5, L"7777777", "77777"},
    };
    for (const auto& c : cases) {
        Focus(c.edit);
        // The present text counts towards the limit, so it is selected first and the typing
        // replaces it. Each case then types at least one digit too many.
        SendMessageW(c.edit, EM_SETSEL, 0, -1);
        Type(c.typed);
        EXPECT_EQ(TextOf(c.edit), c.kept);
    }
    Focus(form->Edit1);
    SendMessageW(form->Edit1, EM_SETSEL, 0, -1);
    // A paste that is too long is cut to the first two characters, not refused as a whole.
    Paste(L"9876543");
    EXPECT_EQ(TextOf(form->Edit1), "98");
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonOrFromAnEditCalculate) {
    // Edit4 and Edit5 keep their start values 10 and 1, which completes the readings that rate 70.
    SetTextOf(form->Edit1, L"30");
    SetTextOf(form->Edit2, L"20");
    SetTextOf(form->Edit3, L"20");
    Focus(form->Edit5);
    Press(VK_RETURN);
    EXPECT_EQ(TextOf(form->Label1), "70");

    // A focused button takes Enter ahead of the default button: Calculate would have left 30 in
    // Edit1.
    Focus(form->btnClear);
    Press(VK_RETURN);
    EXPECT_EQ(TextOf(form->Edit1), "0") << "Enter on Clear cleared";
    EXPECT_EQ(TextOf(form->Label1), "0");

    Focus(form->btnCalc);
    Press(VK_RETURN);
    EXPECT_EQ(TextOf(form->Label1), "32");

    Focus(form->btnClose);
    Press(VK_RETURN);
    EXPECT_TRUE(form->Closed());
}

TEST_F(KeyboardTest, ModifiedEnterEscapeAndEnterInTheMemoPressNothing) {
    // With 30 waiting in the edit, a calculation that ran by mistake would move Label1 away from
    // "0".
    SetTextOf(form->Edit1, L"30");
    for (WORD modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        Press(VK_RETURN, {modifier});
        EXPECT_EQ(TextOf(form->Label1), "0") << modifier;
    }
    Press(VK_ESCAPE);
    EXPECT_FALSE(form->Closed());
    EXPECT_EQ(TextOf(form->Edit1), "30");
    Click(form->Memo1, {5, 5});
    Press(VK_RETURN);
    EXPECT_EQ(TextOf(form->Label1), "0");
    EXPECT_TRUE(warnings.shown.empty());
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(KeyboardTest, AltCClosesFromAnEdit) {
    // The access key comes from the ampersand in the caption "&Close" and works with Alt from an
    // edit too.
    Press('C', {VK_MENU});
    EXPECT_TRUE(form->Closed());
}

TEST_F(KeyboardTest, CAloneClosesFromAButtonButGoesToAnEdit) {
    // The focus is in Edit1, and an edit receives typed characters itself, so the letter is not
    // taken as an access key. On a button, which has no use for it, the same letter closes the
    // window, with or without Shift.
    Press('C');
    EXPECT_FALSE(form->Closed());
    EXPECT_EQ(TextOf(form->Edit1), "0") << "the edit box refused it";
    Focus(form->btnClear);
    Press('C', {VK_SHIFT});
    EXPECT_TRUE(form->Closed());
}

TEST_F(KeyboardTest, CAloneClosesFromCalculate) {
    Focus(form->btnCalc);
    Press('C');
    EXPECT_TRUE(form->Closed());
}

} // namespace
} // namespace veldra
