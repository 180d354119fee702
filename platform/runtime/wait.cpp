#include "platform/runtime/wait.h"

#include <windows.h>

namespace {

// Dispatches pending messages until the queue is empty or the quit message is next, which stays queued.
void DispatchPendingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) return;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return;
        // The queue may have changed between the two looks (a paint validated meanwhile); a quit taken out
        // here goes back for the message loop.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

void WaitProcessingMessages(int milliseconds) {
    if (milliseconds <= 0) return;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        DispatchPendingMessages();
        const ULONGLONG now = GetTickCount64();
        if (now > deadline) return;
        // Sleeps until a message arrives that the last look did not see, or until the deadline. A quit
        // message left queued counts as seen, so it does not wake the thread over and over.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now + 1), QS_ALLINPUT, 0);
    }
}
