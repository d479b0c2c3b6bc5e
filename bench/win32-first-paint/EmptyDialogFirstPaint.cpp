// An empty dialog window of the calculator's size and frame, built the same
// way, ended once it has painted: the yardstick for the calculator's start.

#include "bench/win32-first-paint/EmptyDialog.h"
#include "bench/win32-first-paint/QuitOncePainted.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    HWND window = CreateEmptyDialog(instance, L"EmptyDialog", L"Empty dialog");
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    QuitOncePainted();
    return 0;
}
