#pragma once
// The real Windows window, shown, with recorders in place of the message
// boxes and the shell, driven through the Windows API: keys go in through
// SendInput as the keyboard sends them and run through the program's own
// message dispatch; captions and colours are read back from the controls.

#include "platform/win32/WideText.h"
#include "tests/rating/RecordingWarningBox.h"
#include "tests/window/RecordingSeams.h"
#include "window/win32/MessageLoop.h"
#include "window/win32/WindowText.h"
#include "window/win32/uMain.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace veldra {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TfrmMain>(GetModuleHandleW(nullptr), warnings, errors, opener);
        form->Show();
        Pump();
        ASSERT_EQ(GetForegroundWindow(), form->Handle()) << "keys need the window in front";
    }

    // Dispatches what has arrived, and what arrives while the input queue
    // is still busy, the way the program's loop does.
    void Pump() {
        for (int idle = 0; idle < 3;) {
            MSG message;
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                idle = 0;
                if (message.message != WM_QUIT && !form->Closed()) {
                    DispatchFormMessage(*form, message);
                }
            } else {
                ++idle;
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            }
        }
    }

    static INPUT Key(WORD key, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        return input;
    }

    // Presses `key` with the modifiers held (VK_SHIFT, VK_CONTROL, VK_MENU).
    void Press(WORD key, std::initializer_list<WORD> modifiers = {}) {
        std::vector<INPUT> inputs;
        for (WORD modifier : modifiers) {
            inputs.push_back(Key(modifier, false));
        }
        inputs.push_back(Key(key, false));
        inputs.push_back(Key(key, true));
        for (WORD modifier : modifiers) {
            inputs.push_back(Key(modifier, true));
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Pump();
    }

    // Types each character with the key that makes it on the keyboard.
    void Type(std::wstring_view text) {
        for (wchar_t character : text) {
            const SHORT scan = VkKeyScanW(character);
            const auto key = static_cast<WORD>(LOBYTE(scan));
            if ((HIBYTE(scan) & 1) != 0) {
                Press(key, {VK_SHIFT});
            } else {
                Press(key);
            }
        }
    }

    void Paste(std::wstring_view text) {
        ASSERT_TRUE(OpenClipboard(form->Handle()));
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        auto* target = static_cast<wchar_t*>(GlobalLock(memory));
        text.copy(target, text.size());
        target[text.size()] = L'\0';
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        Press('V', {VK_CONTROL});
    }

    // The left button pressed and released at a point of the control.
    void Click(HWND control, POINT at) {
        const LPARAM where = MAKELPARAM(at.x, at.y);
        SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
        SendMessageW(control, WM_LBUTTONUP, 0, where);
        Pump();
    }

    void Focus(HWND control) {
        SetFocus(control);
        Pump();
    }

    static std::string TextOf(HWND control) { return Utf8FromWide(WindowText(control)); }

    void SetTextOf(HWND control, std::wstring_view text) {
        SetWindowTextW(control, std::wstring(text).c_str());
    }

    // The text colour the window gives a label when it is drawn.
    COLORREF TextColourOf(HWND label) {
        HDC context = CreateCompatibleDC(nullptr);
        SendMessageW(form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                     reinterpret_cast<LPARAM>(label));
        const COLORREF colour = GetTextColor(context);
        DeleteDC(context);
        return colour;
    }

    // The screen's dots per inch, as Windows tells them to the program.
    static int ScreenDpi() {
        HDC screen = GetDC(nullptr);
        const int dots = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return dots;
    }

    // A length of the layout, given at 96 dpi, at the screen's DPI: the
    // nearest whole pixel.
    int Px(int length) const { return (length * dpi + 48) / 96; }

    // The control's rectangle in the window's client coordinates.
    RECT BoundsOf(HWND control) {
        RECT bounds;
        GetWindowRect(control, &bounds);
        MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&bounds), 2);
        return bounds;
    }

    std::pair<DWORD, DWORD> SelectionOf(HWND edit) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    void ClickCalculate() {
        SendMessageW(form->btnCalc, BM_CLICK, 0, 0);
        Pump();
    }

    const int dpi = ScreenDpi();
    RecordingWarningBox warnings;
    RecordingErrors errors;
    RecordingOpener opener;
    std::unique_ptr<TfrmMain> form;
};

} // namespace veldra
