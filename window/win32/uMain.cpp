/*
 * Builds a fixed-size, dialog-like window from the layout table and scales it to the DPI of its
 * monitor. The constructor makes the window, fonts, pictures and controls in that order, since the
 * later steps use what the earlier ones left. PreTranslateMessage sees queued messages before
 * dispatch and turns some keys into WM_COMMAND; Procedure hands window messages to HandleMessage,
 * where clicks are routed to their handlers. Layout, painting and label measuring share dpi_,
 * fonts_ and controls_, and a DPI change renews the first two and moves the controls.
 */
#include "window/win32/uMain.h"

#include "platform/win32/RegionalDecimalSeparator.h"
#include "platform/win32/WideText.h"
#include "resources/ResourceIds.h"
#include "window/ClearValues.h"
#include "window/ControlMembers.h"
#include "window/HandlerGuard.h"
#include "window/SupportSite.h"
#include "window/win32/ControlAccessibility.h"
#include "window/win32/ControlWindowType.h"
#include "window/win32/DpiScaling.h"
#include "window/win32/LayoutFont.h"
#include "window/win32/TImage.h"
#include "window/win32/WindowText.h"

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace veldra {

namespace {

constexpr wchar_t kClassName[] = L"TfrmMain";
// Added to a ControlId to give the child window's id, so value 3 becomes 103. The base keeps the
// ids clear of IDOK and IDCANCEL; EntryOf and FitLabelToText subtract it again.
constexpr int kFirstControlId = 100;

// A fixed-size dialog frame: caption, system menu with its close box, no
// minimise or maximise box, no icon in the title bar, its own task-bar
// button.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

WORD ControlIdOf(layout::ControlId id) {
    return static_cast<WORD>(kFirstControlId + static_cast<int>(id));
}

// A COLORREF holds red in its lowest byte: red 0x12, green 0x34, blue 0x56 gives 0x563412.
COLORREF ColourRef(Rgb colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW type{};
    // Registering the same name twice fails, so a second form uses the class that is already
    // there.
    if (GetClassInfoExW(instance, kClassName, &type)) {
        return;
    }
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = instance;
    // No class icon: the title bar shows none. The task bar gets the
    // program's icon from WM_SETICON.
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour stands in for a brush as its index plus one, so that index 0 is not taken
    // for "no brush".
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
}

} // namespace

TfrmMain::TfrmMain(HINSTANCE instance, WarningBox& warnings, ErrorBox& errors,
                   AddressOpener& opener)
    : instance_(instance), warnings_(warnings), errors_(errors), opener_(opener) {
    // ICC_WIN95_CLASSES includes the tooltip class that Tooltips() needs later.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterFormClass(instance, Procedure);
    TImage::Register(instance);

    // Made at the screen's centre and then sized for the DPI of the monitor
    // it turned out to be on, before it is shown.
    CreateWindowExW(kExStyle, kClassName, WideFromUtf8(layout::kCaption).c_str(), kStyle,
                    GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                    nullptr, nullptr, instance, this);
    // handle_ is already set: Procedure stored it during CreateWindowExW, from the `this` passed
    // as the creation parameter.
    dpi_ = WindowDpi(handle_);
    const RECT frame =
        FrameAround({0, 0, Scaled(layout::kClientWidth, dpi_), Scaled(layout::kClientHeight, dpi_)},
                    kStyle, kExStyle, dpi_);
    // The client area starts at 0,0, so the frame's left and top come out negative. Edges at -3
    // and 603, for example, make an outer width of 606.
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(handle_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    // LoadIconW gives a shared icon, so the form does not destroy it.
    SendMessageW(handle_, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadIconW(instance, L"MAINICON")));

    // The system menu keeps Move and Close only.
    HMENU system = GetSystemMenu(handle_, FALSE);
    for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        DeleteMenu(system, command, MF_BYCOMMAND);
    }

    // The fonts depend on dpi_, and the labels are measured with them, so they are made between
    // the two.
    CreateFonts();
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(layout::FontRole::Window)),
                 FALSE);
    // CreateControls measures the auto-sized labels on this context, so it must exist first.
    measuring_ = CreateCompatibleDC(nullptr);
    CreateControls();
    // btnCalcClick runs this action, so it has to be in place before the message loop can deliver
    // a click.
    action_.emplace(*this, warnings_, RegionalDecimalSeparator());
}

// The window goes first and takes its controls and the tooltip window it owns with it, so nothing
// still shows the icon or the fonts when they are deleted. If the user has closed the window
// already, WM_NCDESTROY has cleared handle_ and that step is skipped. The icon is destroyed by
// hand because GdiObject calls DeleteObject, which is not for icons.
TfrmMain::~TfrmMain() {
    if (handle_ != nullptr) {
        DestroyWindow(handle_);
    }
    if (closeGlyph_ != nullptr) {
        DestroyIcon(closeGlyph_);
    }
    DeleteDC(measuring_);
}

// On the first activation OnActivate has no remembered control to return to, so the focus is set
// here, once the window is up.
void TfrmMain::Show() {
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
    SetForegroundWindow(handle_);
    FocusAndSelect(Edit1);
}

// Filling a slot deletes the font it held. OnDpiChanged therefore moves the old set aside before
// it calls this, while controls still use those fonts.
void TfrmMain::CreateFonts() {
    for (const layout::FontRole role : layout::kFontRoles) {
        fonts_[static_cast<std::size_t>(role)] = GdiObject<HFONT>(CreateLayoutFont(role, dpi_));
    }
}

// The form keeps ownership; the handle holds good until the next DPI change replaces the set.
HFONT TfrmMain::FontFor(layout::FontRole role) const {
    return fonts_[static_cast<std::size_t>(role)].get();
}

// Runs once before the controls exist and again after each DPI change. The first time Image1 and
// btnClose are still null, and CreateControl hands the pictures over; later the controls get the
// new ones here.
void TfrmMain::LoadPictures() {
    // Above 150 % the renditions at twice the size; below, the picture
    // control stretches its picture smoothly and Windows the glyph.
    const bool twice = dpi_ > kLayoutDpi * 3 / 2;
    // 96 * 3 / 2 is 144, so 144 dpi itself still loads PICTURE, while 168 dpi loads PICTURE_2X.
    picture_.reset(static_cast<HBITMAP>(LoadImageW(instance_, twice ? L"PICTURE_2X" : L"PICTURE",
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    const int glyph = Scaled(layout::kCloseGlyphSize, dpi_);
    // The button does not own the icon it shows. The old one is kept here and destroyed only at
    // the end, past the point where the button is sent its successor.
    HICON previous = closeGlyph_;
    closeGlyph_ = static_cast<HICON>(LoadImageW(
        instance_, MAKEINTRESOURCEW(VELDRA_CLOSE_GLYPH_ICON), IMAGE_ICON, glyph, glyph, 0));
    if (Image1 != nullptr) {
        TImage::SetPicture(Image1, picture_.get());
    }
    if (btnClose != nullptr && closeGlyph_ != nullptr) {
        SendMessageW(btnClose, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(closeGlyph_));
    }
    if (previous != nullptr) {
        DestroyIcon(previous);
    }
}

RECT TfrmMain::ScaledBounds(const layout::ControlEntry& entry) const {
    return Scaled(entry.bounds, dpi_);
}

HWND TfrmMain::Tooltips() {
    // Made when the mouse first comes to the window, not before the first
    // paint: a tooltip shows only after the pointer has rested on a control.
    if (tooltips_ != nullptr || handle_ == nullptr) {
        return tooltips_;
    }
    tooltips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr, instance_, nullptr);
    SendMessageW(tooltips_, TTM_SETDELAYTIME, TTDT_INITIAL, layout::kTooltipWakeUpDelayMs);
    SendMessageW(tooltips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, layout::kTooltipShowDurationMs);
    // A frame's entry gives a null handle here, by which AddTooltip knows to register a rectangle
    // instead of a window.
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (!entry.tooltip.empty()) {
            AddTooltip(entry, ControlHandle(entry.id));
        }
    }
    return tooltips_;
}

void TfrmMain::CreateControls() {
    // CreateControl passes these pictures on to the controls, so they are loaded before the loop.
    LoadPictures();
    // The dialog manager lets Tab follow the order in which child windows were made, so the
    // table's order sets it.
    for (const layout::ControlEntry& entry : layout::kControls) {
        controls_[static_cast<std::size_t>(entry.id)] = CreateControl(entry);
    }
    // Fills the named members such as Edit1 and btnCalc, which the handlers compare with. The
    // choice is made at compile time, because a TBevel member takes a rectangle and the others a
    // window handle.
    BindControlMembers(*this, [this]<typename Member>(Member& member, layout::ControlId id) {
        if constexpr (std::is_same_v<Member, TBevel>) {
            member = TBevel{ScaledBounds(layout::Control(id))};
        } else {
            member = ControlHandle(id);
        }
    });
}

// Moves the controls and frames to where the current dpi_ puts them. The new fonts must be in
// place already, since auto-sized labels are measured with them and would otherwise get the widths
// of the old DPI.
void TfrmMain::PlaceControls() {
    for (const layout::ControlEntry& entry : layout::kControls) {
        const RECT at = ScaledBounds(entry);
        HWND control = ControlHandle(entry.id);
        if (control == nullptr) {
            continue; // a frame: drawn where OnPaint puts it
        }
        if (entry.kind == layout::ControlKind::Label &&
            entry.sizing != layout::LabelSizing::Fixed) {
            FitLabelToText(control);
        } else {
            SetWindowPos(control, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The window handles outlast a DPI change, so only the frames' rectangles are renewed.
    BindControlMembers(*this, [this]<typename Member>(Member& member, layout::ControlId id) {
        if constexpr (std::is_same_v<Member, TBevel>) {
            member = TBevel{ScaledBounds(layout::Control(id))};
        }
    });
    // A frame's tooltip belongs to its rectangle, which has moved with it.
    for (const layout::ControlEntry& entry : layout::kControls) {
        // With no tooltip window yet there is nothing to move: Tooltips() reads the current bounds
        // when it makes one. Tools bound to a control's window follow it by themselves.
        if (tooltips_ != nullptr && entry.kind == layout::ControlKind::Bevel &&
            !entry.tooltip.empty()) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            // hwnd and uId together name the tool, so both must match what AddTooltip gave for
            // this frame.
            tool.hwnd = handle_;
            tool.uId = ControlIdOf(entry.id);
            tool.rect = ScaledBounds(entry);
            SendMessageW(tooltips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

// Handles a move to a monitor of another DPI, or a changed setting. The order matters: dpi_ first,
// then the fonts, then the places measured with them, then the pictures.
void TfrmMain::OnDpiChanged(UINT dpi, const RECT& suggested) {
    // New fonts go to the controls before the old ones are deleted.
    auto previousFonts = std::move(fonts_);
    // The fonts, bounds and pictures below are all worked out from this value.
    dpi_ = dpi;
    CreateFonts();
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(layout::FontRole::Window)),
                 FALSE);
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (HWND control = ControlHandle(entry.id); control != nullptr) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(entry.font)), FALSE);
        }
    }
    PlaceControls();
    LoadPictures();
    // Windows worked this rectangle out for the new DPI, so the outer size is not computed again
    // as in the constructor.
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(handle_, nullptr, TRUE);
}

// Makes one control with its font, content and accessibility data. A null result stands for a
// frame and is stored as such in controls_, where the other methods test for it.
HWND TfrmMain::CreateControl(const layout::ControlEntry& entry) {
    using layout::ControlKind;
    const ControlWindowType type = WindowTypeOf(entry);
    if (type.className == nullptr) {
        return nullptr; // a frame: drawn by the form
    }
    // An auto-sized label is made at its text's size at once.
    const bool autoSized =
        entry.kind == ControlKind::Label && entry.sizing != layout::LabelSizing::Fixed;
    const RECT at = autoSized ? LabelBounds(entry, WideFromUtf8(entry.text)) : ScaledBounds(entry);
    HWND control = CreateWindowExW(
        type.exStyle, type.className, WideFromUtf8(entry.text).c_str(), type.style, at.left, at.top,
        at.right - at.left, at.bottom - at.top, handle_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdOf(entry.id))), instance_, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(entry.font)), FALSE);
    switch (entry.kind) {
    case ControlKind::Edit:
        // The limit holds for what the user types or pastes; text put in by SetText through
        // SetWindowTextW is not cut to it.
        SendMessageW(control, EM_SETLIMITTEXT, static_cast<WPARAM>(entry.maxLength), 0);
        break;
    case ControlKind::Image:
        // The control keeps only the handle, so picture_ stays the owner.
        TImage::SetPicture(control, picture_.get());
        break;
    case ControlKind::Button:
        if (entry.id == layout::ControlId::btnClose && closeGlyph_ != nullptr) {
            SendMessageW(control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(closeGlyph_));
        }
        break;
    case ControlKind::Bevel:
    case ControlKind::Label:
    case ControlKind::Memo:
        break;
    }
    AnnounceForAccessibility(control, entry);
    return control;
}

void TfrmMain::AddTooltip(const layout::ControlEntry& entry, HWND control) {
    // A local string is enough, because the tooltip window copies the text while it handles
    // TTM_ADDTOOLW.
    std::wstring text = WideFromUtf8(entry.tooltip);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // No TTF_SUBCLASS: PreTranslateMessage relays the mouse to the tooltips,
    // sparing every message to the controls a subclass look-up.
    tool.lpszText = text.data();
    if (control != nullptr) {
        // The control's own rectangle, wherever its size takes it.
        tool.uFlags = TTF_IDISHWND;
        tool.hwnd = handle_;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
    } else {
        // A frame has no window: the tooltip belongs to its rectangle.
        tool.hwnd = handle_;
        // The control id serves as the tool's name, and PlaceControls uses it again to move the
        // rectangle.
        tool.uId = ControlIdOf(entry.id);
        tool.rect = ScaledBounds(entry);
    }
    SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Null for a frame, which has no window.
HWND TfrmMain::ControlHandle(layout::ControlId id) const {
    return controls_[static_cast<std::size_t>(id)];
}

LRESULT CALLBACK TfrmMain::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This message carries the `this` given to CreateWindowExW. From here on the window's user
    // data leads back to the form.
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<TfrmMain*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Messages reach HandleMessage before CreateWindowExW returns, and it passes handle_ on to
        // Windows, so the handle cannot wait for the return value.
        form->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TfrmMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // No form is known before WM_NCCREATE or after WM_NCDESTROY; such messages get the default
    // handling.
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->HandleMessage(message, wParam, lParam);
}

LRESULT TfrmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_PAINT:
        OnPaint();
        return 0;
    // Not passed on to DefWindowProcW, which would put the focus on the form itself instead of on
    // a control.
    case WM_ACTIVATE:
        OnActivate(wParam);
        return 0;
    case WM_DPICHANGED:
        // Both words of wParam hold the same DPI, so either will do.
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    // The last message of the window. Clearing handle_ tells PreTranslateMessage and the
    // destructor that it is gone, and the local copy is needed for the default call after that.
    case WM_NCDESTROY: {
        HWND window = handle_;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        handle_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

// Receives real clicks and those sent by Press alike. BN_CLICKED and STN_CLICKED are both 0, so
// the code cannot tell a button from the picture; the handle decides.
void TfrmMain::OnCommand(WORD code, HWND control) {
    if (control == nullptr) {
        return; // IDOK or IDCANCEL from the dialog manager: no default or cancel action
    }
    if (code == BN_SETFOCUS || code == EN_SETFOCUS) {
        UpdateDefaultButton(control);
        return;
    }
    if (code == BN_CLICKED && control == btnCalc) {
        RunHandler(errors_, [this] { btnCalcClick(btnCalc); });
    } else if (code == BN_CLICKED && control == btnClear) {
        RunHandler(errors_, [this] { btnClearClick(btnClear); });
    } else if (code == BN_CLICKED && control == btnClose) {
        RunHandler(errors_, [this] { btnCloseClick(btnClose); });
    } else if (code == STN_CLICKED && control == Image1) {
        RunHandler(errors_, [this] { Image1Click(Image1); });
    }
}

// Label1 and Label13 use the window text colour until a colour has been set for them. The brush
// fills the control and SetBkColor the ground behind the letters, so both take the same colour. It
// is a system brush and must not be deleted.
LRESULT TfrmMain::OnCtlColorStatic(HDC context, HWND control) {
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (control == Label1 && label1Colour_) {
        text = *label1Colour_;
    } else if (control == Label13 && label13Colour_) {
        text = *label13Colour_;
    }
    SetTextColor(context, text);
    // Labels and the read-only memo on the button face.
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void TfrmMain::OnPaint() {
    PAINTSTRUCT paint;
    HDC context = BeginPaint(handle_, &paint);
    // The frame's line is one pixel at 96 dpi and as many whole pixels as
    // the scale holds above it.
    const int lines = std::max(1, static_cast<int>(dpi_ / kLayoutDpi));
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.kind == layout::ControlKind::Bevel) {
            RECT frame = ScaledBounds(entry);
            // The division drops the fraction: 144 dpi gives one line and 192 dpi two. Each pass
            // draws a one-pixel edge and steps one pixel inward for the next.
            for (int line = 0; line < lines; ++line) {
                DrawEdge(context, &frame, BDR_SUNKENOUTER, BF_RECT);
                InflateRect(&frame, -1, -1);
            }
        }
    }
    EndPaint(handle_, &paint);
}

void TfrmMain::OnActivate(WPARAM state) {
    // As a dialog does: the focus leaves with the window and comes back to
    // the control that had it.
    if (LOWORD(state) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // When the focus is outside the form by now, the control remembered earlier is kept.
        if (focus != nullptr && IsChild(handle_, focus)) {
            lastFocus_ = focus;
        }
    } else if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
    }
}

// True means the message is used up and goes no further. It runs before IsDialogMessageW, which
// would otherwise turn Enter and Esc into IDOK and IDCANCEL. Messages for windows outside the
// form, such as the tooltips, are left alone.
bool TfrmMain::PreTranslateMessage(const MSG& message) {
    if (handle_ == nullptr || (message.hwnd != handle_ && !IsChild(handle_, message.hwnd))) {
        return false;
    }
    if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) {
        // The tooltips only watch; false lets the mouse message go on to its control.
        SendMessageW(Tooltips(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
        return false;
    }
    HWND focus = GetFocus();
    const auto key = message.wParam;
    switch (message.message) {
    case WM_KEYDOWN:
        if (key == VK_RETURN) {
            // Enter presses the focused button, or from an edit box the
            // default button; with Shift or Ctrl held, nothing.
            const bool chord =
                (GetKeyState(VK_SHIFT) & 0x8000) != 0 || (GetKeyState(VK_CONTROL) & 0x8000) != 0;
            if (!chord && IsKind(focus, layout::ControlKind::Button)) {
                Press(focus);
            } else if (!chord && IsKind(focus, layout::ControlKind::Edit)) {
                Press(ControlHandle(layout::kDefaultButton));
            }
            // Also when nothing was pressed, so Enter in the memo or with Shift held does not
            // reach the dialog manager either.
            return true;
        }
        if (key == VK_ESCAPE) {
            return true; // there is no cancel button
        }
        // For other controls Tab is left to IsDialogMessageW.
        if (const layout::ControlEntry* entry = EntryOf(focus);
            key == VK_TAB && entry != nullptr && entry->tab.passedBy) {
            // Tab leaves a control it passes by to its neighbours in the tab
            // order.
            const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            HWND next = GetNextDlgTabItem(handle_, focus, back);
            if (next != nullptr) {
                SetFocus(next);
            }
            return true;
        }
        break;
    case WM_SYSKEYDOWN:
        // Other Alt keys go on to be translated, and come back as WM_SYSCHAR for the access-key
        // look-up.
        return key == VK_RETURN; // Alt+Enter presses nothing
    // Elsewhere the character stays plain input, so typing in an edit box presses no button.
    case WM_CHAR:
        // On a button an access key works without Alt.
        return IsKind(focus, layout::ControlKind::Button) && PressAccessKey(key);
    case WM_SYSCHAR:
        return PressAccessKey(key);
    default:
        break;
    }
    return false;
}

// Leads from a window back to its row of the table, or to null for anything that is not a control
// of this form.
const layout::ControlEntry* TfrmMain::EntryOf(HWND control) const {
    if (control == nullptr || GetParent(control) != handle_) {
        return nullptr;
    }
    // Id 103 gives index 3. The index is used for controls_ and for kControls, so row n of the
    // table has to be the one with ControlId n.
    const int index = GetDlgCtrlID(control) - kFirstControlId;
    // Comparing the handle as well turns away a child window that merely has an id in the range.
    if (index < 0 || index >= static_cast<int>(layout::kControlCount) ||
        controls_[static_cast<std::size_t>(index)] != control) {
        return nullptr;
    }
    return &layout::kControls[static_cast<std::size_t>(index)];
}

// False for null and for foreign windows, so the result of GetFocus() can be passed in unchecked.
bool TfrmMain::IsKind(HWND control, layout::ControlKind kind) const {
    const layout::ControlEntry* entry = EntryOf(control);
    return entry != nullptr && entry->kind == kind;
}

bool TfrmMain::PressAccessKey(WPARAM key) {
    // Checked before the cast to char, which would cut a wider code down to some other key: 0x141
    // would become 0x41, the letter A.
    if (key > 0x7F) {
        return false;
    }
    const layout::ControlEntry* entry = layout::ControlWithAccessKey(static_cast<char>(key));
    if (entry == nullptr) {
        return false;
    }
    Press(ControlHandle(entry->id));
    return true;
}

// Sends what Windows sends for a real click, so keys and mouse share the one route through
// OnCommand. The call returns only after the handler has run.
void TfrmMain::Press(HWND button) {
    const auto id = static_cast<WORD>(GetDlgCtrlID(button));
    SendMessageW(handle_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Called when a button or edit box reports that it has the focus. It changes only how the buttons
// are drawn; Enter is decided in PreTranslateMessage.
void TfrmMain::UpdateDefaultButton(HWND focus) {
    // The focused button is the default one; with the focus anywhere else,
    // btnCalc is.
    HWND preferred =
        IsKind(focus, layout::ControlKind::Button) ? focus : ControlHandle(layout::kDefaultButton);
    for (const layout::ControlEntry& entry : layout::kControls) {
        if (entry.kind == layout::ControlKind::Button) {
            HWND button = ControlHandle(entry.id);
            const WPARAM type = button == preferred ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            // Only a change is drawn again: each drawing costs a round of
            // messages, and the focus moves often.
            const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
            if ((style & BS_TYPEMASK) != type) {
                // BS_NOTIFY is sent along because BM_SETSTYLE replaces the button's style bits.
                // Without it the button would no longer send BN_SETFOCUS, and the mark would stop
                // following the focus.
                SendMessageW(button, BM_SETSTYLE, type | BS_NOTIFY, TRUE);
            }
        }
    }
}

// The range 0 to -1 selects the whole text, so the next typed character replaces it.
void TfrmMain::FocusAndSelect(HWND edit) {
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1); // also when it had the focus already
}

void TfrmMain::btnCalcClick(HWND /*Sender*/) {
    action_->Run();
}

void TfrmMain::btnClearClick(HWND /*Sender*/) {
    ClearValues(*this);
    FocusAndSelect(Edit1);
}

// Takes the same way as the close box: the default handling of WM_CLOSE destroys the window, and
// WM_NCDESTROY clears handle_. Both are done when the call returns, while the form object lives
// on.
void TfrmMain::btnCloseClick(HWND /*Sender*/) {
    SendMessageW(handle_, WM_CLOSE, 0, 0);
}

void TfrmMain::Image1Click(HWND /*Sender*/) {
    opener_.Open(SupportSiteAddress);
}

HWND TfrmMain::EditFor(InputField field) const {
    return ControlHandle(layout::InputControl(field));
}

std::string TfrmMain::Text(InputField field) const {
    return Utf8FromWide(WindowText(EditFor(field)));
}

// The view need not end in a null character; the converted string supplies the one SetWindowTextW
// needs.
void TfrmMain::SetText(InputField field, std::string_view text) {
    SetWindowTextW(EditFor(field), WideFromUtf8(text).c_str());
}

// The text is set first, because FitLabelToText reads it back from the window to measure it.
void TfrmMain::SetCaption(HWND label, std::string_view caption) {
    SetWindowTextW(label, WideFromUtf8(caption).c_str());
    FitLabelToText(label);
}

// The table gives only the anchor of an auto-sized label: its top and its left or right edge.
// Width comes from the text and height from the font, so the height is the same whatever the text.
RECT TfrmMain::LabelBounds(const layout::ControlEntry& entry, std::wstring_view text) const {
    if (text.empty()) {
        text = L" "; // an empty label keeps the width of one space
    }
    // Measured on one memory context for all labels: asking each label for
    // a context of its own costs a round trip to the window system.
    HGDIOBJ previous = SelectObject(measuring_, FontFor(entry.font));
    SIZE extent{};
    GetTextExtentPoint32W(measuring_, text.data(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring_, &metrics);
    // Taking the font out again leaves it free to be deleted at the next DPI change.
    SelectObject(measuring_, previous);
    const RECT at = ScaledBounds(entry);
    const bool right = entry.sizing == layout::LabelSizing::AutoSizeRightAligned;
    // A right-aligned label grows to the left: with its right edge at 200 and a text 50 wide, it
    // runs from 150 to 200.
    const int left = right ? at.right - extent.cx : at.left;
    return {left, at.top, left + extent.cx, at.top + metrics.tmHeight};
}

// The label must be a control of this form, since its id is turned into a table entry without a
// check.
void TfrmMain::FitLabelToText(HWND label) {
    const auto id = static_cast<layout::ControlId>(GetDlgCtrlID(label) - kFirstControlId);
    const RECT at = LabelBounds(layout::Control(id), WindowText(label));
    SetWindowPos(label, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A new text can have the size of the old one, and SetWindowPos alone would then repaint
    // nothing.
    InvalidateRect(label, nullptr, TRUE);
}

void TfrmMain::SetRatingCaption(std::string_view caption) {
    SetCaption(Label1, caption);
}

// Only stores the colour; OnCtlColorStatic applies it when the invalidated label is painted.
void TfrmMain::SetRatingColour(Rgb colour) {
    label1Colour_ = ColourRef(colour);
    InvalidateRect(Label1, nullptr, TRUE);
}

void TfrmMain::SetColourCodeCaption(std::string_view caption) {
    SetCaption(Label13, caption);
}

void TfrmMain::SetColourCodeColour(Rgb colour) {
    label13Colour_ = ColourRef(colour);
    InvalidateRect(Label13, nullptr, TRUE);
}

// With the length back at 0, the next appended line counts as the first and gets no break before
// it.
void TfrmMain::ClearControlGuide() {
    SetWindowTextW(Memo1, L"");
}

// The break goes before each later line, not after: "a" and then "b" give "a", CR LF, "b", with no
// empty line at the end. An empty first line leaves the length at 0, so the line after it still
// counts as the first.
void TfrmMain::AppendControlGuideLine(std::string_view line) {
    // Lines of a multi-line edit are parted by CR LF.
    const bool first = GetWindowTextLengthW(Memo1) == 0;
    const std::wstring text = (first ? L"" : L"\r\n") + WideFromUtf8(line);
    const int end = GetWindowTextLengthW(Memo1);
    // An empty selection at the end makes EM_REPLACESEL insert there and replace nothing.
    SendMessageW(Memo1, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(Memo1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Unlike SetCaption, this leaves the label's size as it is, whatever the length of the text.
void TfrmMain::SetDiscomfortCaption(std::string_view caption) {
    SetWindowTextW(Label15, WideFromUtf8(caption).c_str());
}

} // namespace veldra
