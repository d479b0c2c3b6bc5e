/*
 * Pumps the thread's messages until the form closes, offering each one to the form before the
 * dialog manager sees it.
 */
#include "window/win32/MessageLoop.h"

namespace veldra {

void DispatchFormMessage(TfrmMain& form, MSG& message) {
    if (form.PreTranslateMessage(message)) {
        return;
    }
    if (!form.Closed() && IsDialogMessageW(form.Handle(), &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void RunMessageLoop(TfrmMain& form) {
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; either ends the loop.
    while (!form.Closed() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchFormMessage(form, message);
    }
}

} // namespace veldra
