#pragma once
// Ends the process once a shown window and all its controls have painted,
// so that a process's wall time is its time to the first painted window.

#include <windows.h>

#include <cstdlib>

inline void QuitOncePainted() {
    MSG message;
    for (;;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if ((GetQueueStatus(QS_PAINT) & QS_PAINT) == 0) {
            break;
        }
    }
    GdiFlush();
    std::_Exit(0); // taking the program down is not part of its start
}
