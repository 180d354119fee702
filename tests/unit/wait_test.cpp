#include "platform/runtime/wait.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <span>

#include "platform/runtime/owned.h"

namespace {

ULONGLONG ThreadCpuMilliseconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](FILETIME t) { return (ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 10000;
}

// Counts the messages a test window receives while the wait runs, and whether it could take input then.
int g_delivered = 0;
bool g_enabledWhenDelivered = true;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) {
        ++g_delivered;
        g_enabledWhenDelivered = IsWindowEnabled(hwnd) != FALSE;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND MakeCountingWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WaitTestWindow";
    RegisterClassA(&wc);
    return CreateWindowA("WaitTestWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
}

void DrainQueue() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(Wait, ReturnsAtOnceForZeroOrLess) {
    for (int ms : {0, -1, -5000}) {
        const ULONGLONG start = GetTickCount64();
        WaitProcessingMessages(ms);
        EXPECT_LT(GetTickCount64() - start, 50u) << ms;
    }
}

TEST(Wait, DispatchesMessagesPostedBeforeAndDuringTheWait) {
    DrainQueue();
    const HWND window = MakeCountingWindow();
    ASSERT_TRUE(window);
    g_delivered = 0;
    PostMessageA(window, WM_APP, 0, 0);
    // A timer posts one more message while the wait sleeps.
    SetTimer(window, 1, 100, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
        KillTimer(hwnd, id);
        PostMessageA(hwnd, WM_APP, 0, 0);
    });
    const ULONGLONG start = GetTickCount64();
    WaitProcessingMessages(400);
    EXPECT_GE(GetTickCount64() - start, 400u);
    EXPECT_EQ(g_delivered, 2);
    DestroyWindow(window);
    DrainQueue();
}

// The wait lasts its whole time, sleeping between messages: a spinning one would use about as much processor
// time as it waits. With a quit message queued the thread must still sleep, and the quit stays for the loop.
TEST(Wait, SleepsAndLeavesAQuitMessageQueued) {
    for (bool quitQueued : {false, true}) {
        DrainQueue();
        if (quitQueued) PostQuitMessage(7);
        const ULONGLONG start = GetTickCount64();
        const ULONGLONG cpuBefore = ThreadCpuMilliseconds();
        WaitProcessingMessages(600);
        const ULONGLONG cpu = ThreadCpuMilliseconds() - cpuBefore;
        const ULONGLONG elapsed = GetTickCount64() - start;
        EXPECT_GE(elapsed, 600u) << quitQueued;
        EXPECT_LT(cpu, elapsed / 4) << "processor time while waiting, quit queued: " << quitQueued;

        MSG msg{};
        const bool quitThere = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.message == WM_QUIT;
        EXPECT_EQ(quitThere, quitQueued);
        if (quitThere) {
            EXPECT_EQ(msg.wParam, 7u);
        }
    }
}

// The objects a timer signals while the wait runs.
HANDLE g_toSignal[2] = {};
int g_signalCount = 0;

// The end of a program waited for: the wait ends as soon as all are signalled, or at its time with false.
// Messages are dispatched meanwhile, to windows that take no input until it is over.
TEST(Wait, ForAllEndsWhenEveryObjectIsSignalledOrAtItsTime) {
    struct Case {
        const char* what;
        std::size_t objects;
        int signalled;  // by the timer, 100 ms into the wait
        int milliseconds;
        bool allSignalled;
        ULONGLONG atLeast, below;
    };
    const Case cases[] = {
        {"nothing to wait for", 0, 0, 5000, true, 0, 50},
        {"both signalled meanwhile", 2, 2, 5000, true, 100, 2000},
        {"one never signalled", 2, 1, 400, false, 400, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrainQueue();
        const HWND window = MakeCountingWindow();
        ASSERT_TRUE(window);
        const OwnedHandle first(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        const OwnedHandle second(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        const HANDLE objects[] = {first.get(), second.get()};
        g_toSignal[0] = first.get();
        g_toSignal[1] = second.get();
        g_signalCount = c.signalled;
        g_delivered = 0;
        g_enabledWhenDelivered = true;
        PostMessageA(window, WM_APP, 0, 0);
        SetTimer(window, 1, 100, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
            KillTimer(hwnd, id);
            for (int i = 0; i < g_signalCount; ++i) SetEvent(g_toSignal[i]);
        });

        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(WaitForAllProcessingMessages(std::span(objects, c.objects), c.milliseconds), c.allSignalled);
        const ULONGLONG elapsed = GetTickCount64() - start;
        EXPECT_GE(elapsed, c.atLeast);
        EXPECT_LT(elapsed, c.below);
        if (c.objects > 0) {
            EXPECT_EQ(g_delivered, 1);
            EXPECT_FALSE(g_enabledWhenDelivered) << "a click could have started a handler inside the wait";
        }
        EXPECT_TRUE(IsWindowEnabled(window));
        DestroyWindow(window);
        DrainQueue();
    }
}

}  // namespace
