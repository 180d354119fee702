#include "platform/runtime/wait.h"

#include <windows.h>

#include <algorithm>
#include <vector>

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

// Disables the thread's enabled top-level windows for its life, as a modal box does; afterwards they are
// enabled again and the window that was active comes back.
class ThreadWindowsDisabled {
public:
    ThreadWindowsDisabled() : active_(GetActiveWindow()) {
        EnumThreadWindows(GetCurrentThreadId(), Record, reinterpret_cast<LPARAM>(&disabled_));
        for (HWND window : disabled_) EnableWindow(window, FALSE);
    }
    ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
    ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;
    ~ThreadWindowsDisabled() {
        for (HWND window : disabled_)
            if (IsWindow(window)) EnableWindow(window, TRUE);
        if (active_ && IsWindow(active_)) SetActiveWindow(active_);
    }

private:
    static BOOL CALLBACK Record(HWND window, LPARAM windows) {
        if (IsWindowEnabled(window)) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
        return TRUE;
    }

    HWND active_;
    std::vector<HWND> disabled_;
};

}  // namespace

bool WaitForAllProcessingMessages(std::span<const HANDLE> objects, int milliseconds) {
    std::vector<HANDLE> pending(objects.begin(), objects.end());
    if (pending.empty()) return true;
    const ThreadWindowsDisabled disabled;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(milliseconds, 0));
    for (;;) {
        DispatchPendingMessages();
        const ULONGLONG now = GetTickCount64();
        if (pending.empty() || now >= deadline) break;
        // One wait takes at most MAXIMUM_WAIT_OBJECTS - 1 objects beside the message queue; the rest are
        // waited for once these are done.
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(pending.size(), MAXIMUM_WAIT_OBJECTS - 1));
        const DWORD woken = MsgWaitForMultipleObjectsEx(count, pending.data(), static_cast<DWORD>(deadline - now),
                                                        QS_ALLINPUT, 0);
        if (woken < WAIT_OBJECT_0 + count)
            pending.erase(pending.begin() + (woken - WAIT_OBJECT_0));
        else if (woken == WAIT_FAILED)
            break;
    }
    return pending.empty();
}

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
