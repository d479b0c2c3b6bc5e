/*
 * Drives the main window's buttons and picture through window messages and checks what the user
 * would then see: captions, colours, guide text, focus and the address that is opened. A typical
 * test puts readings into the five edits, presses Calculate or Clear, and reads the labels and
 * Memo1 back. Message boxes and opened addresses are read from the recorders warnings, errors and
 * opener, so their contents can be compared as lists of strings. Several tests calculate once
 * before the case they are about, so that a later unchanged or emptied display can be told from
 * the start state.
 */
#include "tests/window/win32/WindowFixture.h"

#include "window/SupportSite.h"

namespace veldra {
namespace {

using ActionsTest = WindowTest;

// RGB packs red into the lowest byte of a COLORREF, so this is 0x00008000 and the red below is
// 0x000000FF.
constexpr COLORREF kDarkGreen = RGB(0, 128, 0);
constexpr COLORREF kPureRed = RGB(255, 0, 0);

// Fills the edits from Edit1 onwards and leaves those beyond the end of the list as they were:
// {L"71", L""} changes Edit1 and Edit2 only. The list may hold at most five texts, as the index is
// not checked. SetWindowTextW bypasses both the digits-only style and the length limit, which
// apply to user input.
void SetReadings(TfrmMain& form, std::initializer_list<const wchar_t*> texts) {
    HWND edits[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5};
    std::size_t i = 0;
    for (const wchar_t* text : texts) {
        SetWindowTextW(edits[i++], text);
    }
}

// Reads the rows as the memo displays them, so a wrapped guide line counts more than once.
// MemoText is the one to use when the guide's own line breaks matter.
std::vector<std::string> MemoLines(HWND memo) {
    std::vector<std::string> lines;
    const auto count = SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
    for (LRESULT line = 0; line < count; ++line) {
        wchar_t buffer[512] = {};
        // EM_GETLINE reads the buffer's capacity, here 512, from its first character, so this must
        // be set anew before each send. The copied row gets no terminating null, hence the string
        // is built from the returned length.
        buffer[0] = static_cast<wchar_t>(std::size(buffer));
        const auto length = SendMessageW(memo, EM_GETLINE, static_cast<WPARAM>(line),
                                         reinterpret_cast<LPARAM>(buffer));
        lines.push_back(Utf8FromWide(std::wstring_view(buffer, static_cast<std::size_t>(length))));
    }
    return lines;
}

// A multi-line edit wraps long lines on screen; the guide's own lines are
// parted by CR LF in its text.
std::string MemoText(HWND memo) {
    return Utf8FromWide(WindowText(memo));
}

TEST_F(ActionsTest, StartValuesRateThirtyTwoGreen) {
    ClickCalculate();
    EXPECT_EQ(TextOf(form->Label1), "32");
    EXPECT_EQ(TextOf(form->Label13), "Green");
    EXPECT_EQ(TextColourOf(form->Label1), kDarkGreen);
    EXPECT_EQ(TextColourOf(form->Label13), kDarkGreen);
    EXPECT_EQ(MemoText(form->Memo1),
              "Although controlled operations can be done without creating a fire hazard, care "
              "must be taken when burning on exposed, dry slopes. Keep a constant watch for "
              "unexepected wind speed and direction changes.");
    EXPECT_EQ(TextOf(form->Label15), "-4 - Comfortable");
    // The captions have changed width, yet the right edges stay at the layout's 357 and 514 scaled
    // to the screen.
    EXPECT_EQ(BoundsOf(form->Label1).right, Px(357));
    EXPECT_EQ(BoundsOf(form->Label13).right, Px(514));
}

TEST_F(ActionsTest, OrangeIsDrawnInPureRedWithTwoGuideLines) {
    // The same readings as the start values in Edit4 and Edit5, with 30, 20 and 20 in the first
    // three, raise the rating from 32 to 70.
    SetReadings(*form, {L"30", L"20", L"20", L"10", L"1"});
    ClickCalculate();
    EXPECT_EQ(TextOf(form->Label1), "70");
    EXPECT_EQ(TextOf(form->Label13), "Orange");
    EXPECT_EQ(TextColourOf(form->Label1), kPureRed);
    EXPECT_EQ(TextColourOf(form->Label13), kPureRed);
    const std::string guide = MemoText(form->Memo1);
    // Searching backwards from position 0 can match at the start only, which makes this a prefix
    // test.
    EXPECT_EQ(guide.rfind("No controlled burning of any nature should take place.", 0), 0u);
    EXPECT_NE(guide.find("should be\r\n attacked with the maximum force"), std::string::npos)
        << "two lines, the second beginning with a space";
    EXPECT_GT(MemoLines(form->Memo1).size(), 2u) << "long lines wrap inside the memo";
    EXPECT_EQ(TextOf(form->Label15), "32 - Very Uncomfortable");
}

TEST_F(ActionsTest, WarningChangesNothing) {
    // The first calculation fills the displays with 32, Green and -4. Without it, unchanged
    // displays after the warning would prove little.
    ClickCalculate();
    // Two bad inputs at once show the order of the checks: the temperature 71 is refused with a
    // warning before the empty humidity is converted, which would have filled errors instead.
    SetReadings(*form, {L"71", L""});
    ClickCalculate();
    ASSERT_EQ(warnings.shown, std::vector<std::string>{"Please enter a valid temperature value."});
    EXPECT_EQ(TextOf(form->Label1), "32");
    EXPECT_EQ(TextOf(form->Label13), "Green");
    EXPECT_EQ(TextOf(form->Label15), "-4 - Comfortable");
    EXPECT_TRUE(errors.shown.empty()) << "the empty humidity was never converted";
}

TEST_F(ActionsTest, EmptiedFieldShowsTheErrorBoxAndTheWindowCarriesOn) {
    SetWindowTextW(form->Edit2, L"");
    ClickCalculate();
    EXPECT_EQ(errors.shown, std::vector<std::string>{"'' is not a valid floating point value."});
    // The conversion error comes before the rating is displayed, so Label1 keeps its start
    // caption.
    EXPECT_EQ(TextOf(form->Label1), "0");
    EXPECT_FALSE(form->Closed());

    SetWindowTextW(form->Edit2, L"0");
    ClickCalculate();
    EXPECT_EQ(TextOf(form->Label1), "32") << "the next calculation runs as usual";
}

TEST_F(ActionsTest, NegativeRatingLeavesNoClassInBlack) {
    // A green result first, so that the empty class, the empty memo and the black text below are
    // seen to replace something.
    ClickCalculate();
    SetReadings(*form, {L"0", L"100"});
    ClickCalculate();
    EXPECT_EQ(TextOf(form->Label1), "-7");
    EXPECT_EQ(TextOf(form->Label13), "");
    EXPECT_EQ(TextColourOf(form->Label1), RGB(0, 0, 0));
    EXPECT_EQ(TextColourOf(form->Label13), RGB(0, 0, 0));
    EXPECT_EQ(MemoText(form->Memo1), "");
    // The discomfort text is still given for a rating of -7; it is the class and its guide that
    // are left out.
    EXPECT_EQ(TextOf(form->Label15), "-4 - Comfortable");
}

TEST_F(ActionsTest, ClearRestoresStartTextsInBlackAndSelectsTheTemperature) {
    // The 0 in Edit4 is what triggers the substitution: the calculation itself writes 10 back into
    // the edit, as asserted below.
    SetReadings(*form, {L"35", L"10", L"30", L"0", L"1"});
    ClickCalculate();
    ASSERT_EQ(TextOf(form->Label13), "Red");
    ASSERT_EQ(TextOf(form->Edit4), "10") << "days substituted";
    // A text that cannot be typed into the edit, so Clear is tried on more than plain digits.
    SetWindowTextW(form->Edit3, L"-1.5");
    SendMessageW(form->btnClear, BM_CLICK, 0, 0);
    Pump();
    const std::vector<std::string> inputs{TextOf(form->Edit1), TextOf(form->Edit2),
                                          TextOf(form->Edit3), TextOf(form->Edit4),
                                          TextOf(form->Edit5)};
    EXPECT_EQ(inputs, (std::vector<std::string>{"0", "0", "0", "10", "1"}));
    EXPECT_EQ(TextOf(form->Label1), "0");
    EXPECT_EQ(TextColourOf(form->Label1), RGB(0, 0, 0));
    EXPECT_EQ(TextOf(form->Label13), "");
    EXPECT_EQ(TextColourOf(form->Label13), RGB(0, 0, 0));
    EXPECT_EQ(MemoText(form->Memo1), "");
    EXPECT_EQ(TextOf(form->Label15), "");
    EXPECT_EQ(GetFocus(), form->Edit1);
    // The selection from 0 to 1 covers the single character "0", so the typed 7 replaces it; a
    // bare caret would give "07" or "70".
    EXPECT_EQ(SelectionOf(form->Edit1), std::make_pair(DWORD{0}, DWORD{1}));
    Type(L"7");
    EXPECT_EQ(TextOf(form->Edit1), "7");
}

// Until something is calculated or cleared the labels follow the user's colour scheme, in which
// window text need not be the RGB(0, 0, 0) expected by the tests above.
TEST_F(ActionsTest, StartColoursAreTheSystemTextColour) {
    EXPECT_EQ(TextColourOf(form->Label1), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(TextColourOf(form->Label13), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(ActionsTest, CloseButtonEndsTheWindow) {
    SendMessageW(form->btnClose, BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(form->Closed());
}

TEST_F(ActionsTest, SystemMenuCloseEndsTheWindowTheSameWay) {
    // Goes through the command the system menu sends, which Windows turns into WM_CLOSE, rather
    // than through btnClose.
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(form->Closed());
}

TEST_F(ActionsTest, EachPictureClickOpensTheSupportSiteOnce) {
    Click(form->Image1, {20, 20});
    Click(form->Image1, {100, 100});
    EXPECT_EQ(opener.opened, std::vector<std::string>(2, std::string(SupportSiteAddress)));

    // A double click: press, release, the second press as a double click,
    // release.
    const LPARAM at = MAKELPARAM(30, 30);
    SendMessageW(form->Image1, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(form->Image1, WM_LBUTTONUP, 0, at);
    // For a window class that receives double clicks, this message takes the place of the second
    // WM_LBUTTONDOWN. The count goes from 2 to 3 over the whole sequence, so a double click opens
    // the site once, not twice.
    SendMessageW(form->Image1, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(form->Image1, WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(opener.opened.size(), 3u);

    // Released outside the picture: nothing.
    RECT picture;
    GetClientRect(form->Image1, &picture);
    SendMessageW(form->Image1, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The client rectangle starts at 0, so right is the picture's width and the release lies 10
    // pixels beyond it. The count has to stay at 3.
    SendMessageW(form->Image1, WM_LBUTTONUP, 0, MAKELPARAM(picture.right + 10, 30));
    Pump();
    EXPECT_EQ(opener.opened.size(), 3u);
}

} // namespace
} // namespace veldra
