/*
 * Checks the window as it stands after creation: its frame and system menu, the kind, place and
 * order of its controls, their styles, the picture and the tooltips. Expected places come mostly
 * from the table layout::kControls, scaled with Px to the screen's DPI, and a few are repeated as
 * plain numbers so that a mistake in the table is noticed too. Bevels are drawn by the form and
 * have no window, so they are read from the form's own bounds. The later tests also change focus,
 * pointer or captions to see the default button, a tooltip and the right-aligned labels follow.
 */
#include "tests/window/win32/WindowFixture.h"

#include "window/WindowLayout.h"
#include "window/win32/TImage.h"

#include <commctrl.h>

namespace veldra {
namespace {

using LayoutTest = WindowTest;
using layout::ControlId;
using layout::ControlKind;

// The 64 includes the terminating null, so a name longer than 63 characters would come back cut
// off.
std::wstring ClassOf(HWND control) {
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return name;
}

TEST_F(LayoutTest, FixedSizeDialogWithMoveAndCloseOnly) {
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, Px(530));
    EXPECT_EQ(client.bottom, Px(382));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form->Handle(), GWL_STYLE));
    EXPECT_TRUE(style & WS_SYSMENU);
    // The result is zero when none of the three bits is set, so one check rules out resizing,
    // minimising and maximising.
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE));
    EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME) << "no icon in the title bar";
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW) << "its own task-bar button";

    // FALSE asks for the window's present menu; TRUE would reset it to the standard one and bring
    // the removed commands back.
    HMENU system = GetSystemMenu(form->Handle(), FALSE);
    for (UINT gone : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        // GetMenuState returns -1 for a command the menu does not have. A command that was merely
        // greyed would return its flags and fail here.
        EXPECT_EQ(GetMenuState(system, gone, MF_BYCOMMAND), static_cast<UINT>(-1)) << gone;
    }
    EXPECT_NE(GetMenuState(system, SC_MOVE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));

    // Matches at the start only, so whatever follows in the title is left open.
    EXPECT_EQ(TextOf(form->Handle()).rfind("Veldra Calculator V2.0 ", 0), 0u);

    // Centred on the screen.
    RECT frame;
    GetWindowRect(form->Handle(), &frame);
    // Halving whole numbers can lose half a pixel on either side, hence the tolerance of 1.
    EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

TEST_F(LayoutTest, ControlsAreWindowsControlsInCreationOrder) {
    // Child windows follow one another in creation order, which is also the
    // order Tab walks.
    std::vector<HWND> created;
    for (HWND child = GetWindow(form->Handle(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        created.push_back(child);
    }
    std::vector<HWND> expected;
    for (const layout::ControlEntry& entry : layout::kControls) {
        // The bevels are left out because no child window exists for them. The two lists are
        // compared whole, so an extra, missing or swapped control fails.
        if (entry.kind != ControlKind::Bevel) {
            expected.push_back(form->ControlHandle(entry.id));
        }
    }
    EXPECT_EQ(created, expected);

    const struct {
        HWND control;
        const wchar_t* type;
    } kinds[] = {
        {form->Label1, WC_STATICW}, {form->Label15, WC_STATICW}, {form->Edit1, WC_EDITW},
        {form->Memo1, WC_EDITW},    {form->btnCalc, WC_BUTTONW}, {form->Image1, L"VeldraTImage"},
    };
    for (const auto& kind : kinds) {
        // Window class names do not depend on case, so neither does the comparison.
        EXPECT_EQ(_wcsicmp(ClassOf(kind.control).c_str(), kind.type), 0) << TextOf(kind.control);
    }
}

TEST_F(LayoutTest, EveryControlTakesItsPlaceAndStartText) {
    // Each edge of the table's rectangle at the screen's DPI.
    for (const layout::ControlEntry& entry : layout::kControls) {
        const layout::Bounds& at = entry.bounds;
        if (entry.kind == ControlKind::Bevel) {
            continue; // drawn by the form, below
        }
        HWND control = form->ControlHandle(entry.id);
        const RECT bounds = BoundsOf(control);
        SCOPED_TRACE(std::string(entry.name));
        // The width of these labels follows from the installed fonts, so just the anchored edge
        // and the top can be given as numbers.
        if (entry.kind == ControlKind::Label && entry.sizing != layout::LabelSizing::Fixed) {
            // Sized to the text in the fonts at hand: the anchored edge and
            // the top are the layout's.
            if (entry.sizing == layout::LabelSizing::AutoSizeRightAligned) {
                EXPECT_EQ(bounds.right, Px(at.Right()));
            } else {
                EXPECT_EQ(bounds.left, Px(at.left));
            }
            EXPECT_EQ(bounds.top, Px(at.top));
            // Holds for labels with an empty start text as well, which are kept one space wide.
            EXPECT_GT(bounds.right - bounds.left, 0);
        } else {
            EXPECT_EQ(bounds.left, Px(at.left));
            EXPECT_EQ(bounds.top, Px(at.top));
            EXPECT_EQ(bounds.right, Px(at.Right()));
            EXPECT_EQ(bounds.bottom, Px(at.Bottom()));
        }
        // The picture has no caption to compare with the table.
        if (entry.kind != ControlKind::Image) {
            EXPECT_EQ(TextOf(control), std::string(entry.text));
        }
    }
    // A few places as the window was drawn, independent of the table.
    EXPECT_EQ(BoundsOf(form->Edit1).left, Px(148));
    EXPECT_EQ(BoundsOf(form->Edit5).top, Px(160));
    EXPECT_EQ(BoundsOf(form->Label1).right, Px(357));
    EXPECT_EQ(BoundsOf(form->Label13).right, Px(514));
    const RECT bevel = form->Bevel3.bounds;
    EXPECT_EQ(bevel.left, Px(288));
    EXPECT_EQ(bevel.right, Px(288 + 233));
    EXPECT_EQ(bevel.bottom, Px(256 + 25));
}

TEST_F(LayoutTest, EditBoxesTakeDigitsUpToTheirLimit) {
    const struct {
        HWND edit;
        LRESULT limit;
    } edits[] = {
        {form->Edit1, 2}, {form->Edit2, 3}, {form->Edit3, 5}, {form->Edit4, 3}, {form->Edit5, 5}};
    for (const auto& edit : edits) {
        const auto style = GetWindowLongPtrW(edit.edit, GWL_STYLE);
        EXPECT_TRUE(style & ES_NUMBER);
        EXPECT_TRUE(style & WS_TABSTOP);
        // The limits are those the keyboard tests run into: two characters for Edit1, three for
        // Edit2 and so on.
        EXPECT_EQ(SendMessageW(edit.edit, EM_GETLIMITTEXT, 0, 0), edit.limit);
    }
}

TEST_F(LayoutTest, MemoIsReadOnlyBorderlessWrappingAndOffTheTabOrder) {
    const auto style = GetWindowLongPtrW(form->Memo1, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    // The check fails if one of these bits is set. The missing ES_AUTOHSCROLL is what makes a
    // multi-line edit wrap its lines, and the missing WS_TABSTOP keeps Tab from stopping here.
    EXPECT_FALSE(style & (WS_BORDER | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | WS_TABSTOP));
    EXPECT_FALSE(GetWindowLongPtrW(form->Memo1, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

TEST_F(LayoutTest, CalculateIsTheDefaultButtonAndCloseCarriesItsGlyph) {
    // The button type is a number in the low bits, not a set of flags, and BS_PUSHBUTTON is 0. It
    // has to be masked out and compared for equality.
    EXPECT_EQ(GetWindowLongPtrW(form->btnCalc, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongPtrW(form->btnClear, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(TextOf(form->btnClose), "&Close");
    EXPECT_NE(SendMessageW(form->btnClose, BM_GETIMAGE, IMAGE_ICON, 0), 0);

    // While another button has the focus, that one is drawn as the default.
    Focus(form->btnClear);
    EXPECT_EQ(GetWindowLongPtrW(form->btnClear, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongPtrW(form->btnCalc, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    // An edit cannot be the default button, so the mark returns to btnCalc, the one Enter presses
    // from an edit.
    Focus(form->Edit2);
    EXPECT_EQ(GetWindowLongPtrW(form->btnCalc, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongPtrW(form->btnClear, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(LayoutTest, PictureIsStretchedWithAHandPointer) {
    HBITMAP picture = TImage::Picture(form->Image1);
    ASSERT_NE(picture, nullptr);
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    // Above 150 % the rendition at twice the size.
    const bool twice = dpi > 144;
    EXPECT_EQ(info.bmWidth, twice ? 278 : 139);
    EXPECT_EQ(info.bmHeight, twice ? 258 : 129);
    // The pointer is set on the window class. System cursors are shared, so loading the hand again
    // gives the same handle and the two can be compared.
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(form->Image1, GCLP_HCURSOR)),
              LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(LayoutTest, TooltipsOnTheirControlsOnlyWithTheirTimings) {
    HWND tips = form->Tooltips();
    // Both times are in milliseconds: half a second until a tooltip appears, two and a half until
    // it goes.
    EXPECT_EQ(SendMessageW(tips, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    EXPECT_EQ(SendMessageW(tips, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 2500);

    // Reads the text registered for one tool, which is found by the pair of form handle and id;
    // for a control the id is its own window handle. If no such tool exists the zeroed buffer
    // stays as it is, and the result is an empty string.
    auto tooltipOf = [&](UINT_PTR id) {
        wchar_t text[128] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = form->Handle();
        tool.uId = id;
        tool.lpszText = text;
        SendMessageW(tips, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
        return Utf8FromWide(text);
    };
    auto handleId = [](HWND control) { return reinterpret_cast<UINT_PTR>(control); };
    EXPECT_EQ(tooltipOf(handleId(form->Label1)), "Danger Rating");
    EXPECT_EQ(tooltipOf(handleId(form->Label13)), "Dnager rating colour code");
    EXPECT_EQ(tooltipOf(handleId(form->Label15)), "Discomfort Index");
    EXPECT_EQ(tooltipOf(handleId(form->btnCalc)), "Calculate the Danger Rating");
    EXPECT_EQ(tooltipOf(handleId(form->Memo1)), "Action that should be taken");
    for (HWND none : {form->Edit1, form->btnClear, form->btnClose, form->Image1, form->Label2}) {
        EXPECT_EQ(tooltipOf(handleId(none)), "") << TextOf(none);
    }
    // The five texts read above and the area of Bevel3 make six, so a tooltip added to another
    // control is noticed even if it is not in the list of those without one.
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 6) << "five controls and Bevel3";
}

TEST_F(LayoutTest, TooltipShowsWhereThePointerRests) {
    // The pointer over Label1, and the mouse message the program's loop
    // relays to the tooltips.
    RECT label;
    GetWindowRect(form->Label1, &label);
    const POINT centre{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    // Moves the real pointer, since the tooltip looks at where it is when the delay has passed.
    // The message alone would not be enough.
    ASSERT_TRUE(SetCursorPos(centre.x, centre.y));
    POINT inside = centre;
    ScreenToClient(form->Label1, &inside);
    // Posted and not sent: a sent message goes straight to the label's window procedure and past
    // the loop that relays it.
    PostMessageW(form->Label1, WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
    HWND tips = form->Tooltips();
    const DWORD start = GetTickCount();
    // Pumping keeps the tooltip's timer running while waiting. The limit of 3000 ms leaves ample
    // room for the delay of 500, and the unsigned subtraction stays right when the tick count
    // wraps round to 0.
    while (!IsWindowVisible(tips) && GetTickCount() - start < 3000) {
        Pump();
    }
    ASSERT_TRUE(IsWindowVisible(tips)) << "no tooltip after the pointer rested";
    wchar_t text[128] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.lpszText = text;
    // Asks which tool is showing now, so the text is that of the tooltip on screen and not just
    // one that is registered.
    ASSERT_TRUE(SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(Utf8FromWide(text), "Danger Rating");
}

TEST_F(LayoutTest, RightAlignedDisplaysKeepTheirRightEdges) {
    // The left edge while Label1 shows its start text "0". The three digits of 143 need more room,
    // and with the right edge fixed they can only push the left edge outwards.
    const LONG oneDigit = BoundsOf(form->Label1).left;
    form->SetRatingCaption("143");
    EXPECT_EQ(BoundsOf(form->Label1).right, Px(357));
    EXPECT_LT(BoundsOf(form->Label1).left, oneDigit) << "grows to the left";

    // Taken before the caption is set, as the width of the empty label is what Orange is compared
    // with.
    const RECT empty = BoundsOf(form->Label13);
    EXPECT_GT(empty.right - empty.left, 0) << "an empty caption is one space wide";
    form->SetColourCodeCaption("Orange");
    EXPECT_EQ(BoundsOf(form->Label13).right, Px(514));
    EXPECT_GT(BoundsOf(form->Label13).right - BoundsOf(form->Label13).left,
              empty.right - empty.left);
}

} // namespace
} // namespace veldra
