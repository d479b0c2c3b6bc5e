/*
 * Implements the picture control as a window class whose state lives in two pointer-wide slots of
 * window extra bytes. SetPicture fills the first slot and asks for a repaint, which stretches that
 * bitmap over the client area. The mouse messages keep the second slot, and a release inside the
 * control after a press sends the parent a WM_COMMAND. Register has to run before a control of
 * this class is created.
 */
#include "window/win32/TImage.h"

#include <windowsx.h>

namespace veldra::TImage {

namespace {

// Window extra bytes: the bitmap, and whether the left button went down
// over the control and has not been released yet.
constexpr int kPictureSlot = 0;
constexpr int kPressedSlot = sizeof(LONG_PTR);

void Paint(HWND control) {
    PAINTSTRUCT paint;
    HDC target = BeginPaint(control, &paint);
    auto* picture = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(control, kPictureSlot));
    if (picture != nullptr) {
        BITMAP info{};
        GetObjectW(picture, sizeof info, &info);
        RECT client;
        GetClientRect(control, &client);
        HDC source = CreateCompatibleDC(target);
        HGDIOBJ previous = SelectObject(source, picture);
        SetStretchBltMode(target, HALFTONE);
        // HALFTONE needs the brush origin set again after the mode, or its pattern is misaligned.
        SetBrushOrgEx(target, 0, 0, nullptr);
        StretchBlt(target, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
        // A bitmap still selected into a context cannot be deleted by its owner, so the picture
        // comes out first.
        SelectObject(source, previous);
        DeleteDC(source);
    }
    EndPaint(control, &paint);
}

void NotifyClick(HWND control) {
    HWND parent = GetParent(control);
    const auto id = static_cast<WORD>(GetDlgCtrlID(control));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(control);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the picture covers the whole control
    case WM_LBUTTONDOWN:
        // The second press of a double click arrives as WM_LBUTTONDBLCLK
        // and starts nothing, so a double click gives one click.
        SetWindowLongPtrW(control, kPressedSlot, 1);
        // Capture brings the release here even when the pointer has left the control.
        SetCapture(control);
        return 0;
    case WM_LBUTTONUP: {
        const bool pressed = GetWindowLongPtrW(control, kPressedSlot) != 0;
        SetWindowLongPtrW(control, kPressedSlot, 0);
        if (GetCapture() == control) {
            ReleaseCapture();
        }
        RECT client;
        GetClientRect(control, &client);
        // Signed coordinates: under capture, a release left of the control gives an x such as -5,
        // which PtInRect rejects.
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (pressed && PtInRect(&client, at)) {
            NotifyClick(control);
        }
        return 0;
    }
    // Losing the capture to another window ends the press, so a later release gives no click.
    case WM_CAPTURECHANGED:
        SetWindowLongPtrW(control, kPressedSlot, 0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(control, message, wParam, lParam);
}

} // namespace

void Register(HINSTANCE instance) {
    WNDCLASSEXW type{};
    if (GetClassInfoExW(instance, kClassName, &type)) {
        return;
    }
    type.cbSize = sizeof type;
    type.style = CS_DBLCLKS;
    type.lpfnWndProc = Procedure;
    // Windows zeroes these bytes, so a new control starts with no picture and no press.
    type.cbWndExtra = 2 * sizeof(LONG_PTR);
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_HAND);
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
}

// Stores only the handle; the picture it replaces is not deleted here.
void SetPicture(HWND control, HBITMAP picture) {
    SetWindowLongPtrW(control, kPictureSlot, reinterpret_cast<LONG_PTR>(picture));
    InvalidateRect(control, nullptr, FALSE);
}

HBITMAP Picture(HWND control) {
    return reinterpret_cast<HBITMAP>(GetWindowLongPtrW(control, kPictureSlot));
}

} // namespace veldra::TImage
