// The folder browser as the folder page calls it: the dialog owned by the active page, the program's pages
// disabled while it is open and given back their own states afterwards, and the chosen path or nothing.
#include "platform/shell/folder_browser.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <string>

#include "platform/skin/images.h"
#include "platform/skin/pages.h"
#include "tests/unit/support/message_pump.h"
#include "tests/unit/support/page_handle.h"

namespace {

constexpr ControlTemplate kOneLabel[] = {
    {.kind = ControlKind::Label, .name = ControlName("标签EX1"), .place = {10, 10, 50, 20}},
};
const WindowTemplate kTemplates[] = {
    {"A", WindowSkin::A, kOneLabel},
    {"B", WindowSkin::B, kOneLabel},
};
constexpr WindowId A{0};
constexpr WindowId B{1};

constexpr char kTitle[] = "浏览安装目录";

// What the test saw while the dialog was open, and the button it pressed then.
struct WhileOpen {
    int press = IDCANCEL;
    HWND dialog = nullptr;
    HWND owner = nullptr;
    bool titleShown = false;
    bool aEnabled = true;
    bool bEnabled = true;
};
WhileOpen g_seen;

BOOL CALLBACK FindDialog(HWND window, LPARAM) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
    g_seen.dialog = window;
    return FALSE;
}

BOOL CALLBACK FindTitle(HWND child, LPARAM) {
    char text[64] = {};
    GetWindowTextA(child, text, sizeof text);
    if (std::string(text) == kTitle) g_seen.titleShown = true;
    return TRUE;
}

void CALLBACK LookAndPress(HWND, UINT, UINT_PTR timer, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, 0);
    if (!g_seen.dialog) return;
    KillTimer(nullptr, timer);
    g_seen.owner = GetWindow(g_seen.dialog, GW_OWNER);
    EnumChildWindows(g_seen.dialog, FindTitle, 0);
    g_seen.aEnabled = IsLoaded(A) && IsWindowEnabled(WindowHandle(A));
    g_seen.bEnabled = IsLoaded(B) && IsWindowEnabled(WindowHandle(B));
    PostMessageA(g_seen.dialog, WM_COMMAND, g_seen.press, 0);
}

// The dialog is answered by the test's commands alone. A key that an ended program of the same Wine session
// left down comes back as a keystroke when a new window takes the focus, and Enter would answer the dialog.
LRESULT CALLBACK DropKeys(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) msg->message = WM_NULL;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct KeysDropped {
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, DropKeys, nullptr, GetCurrentThreadId());
    KeysDropped() = default;
    KeysDropped(const KeysDropped&) = delete;
    KeysDropped& operator=(const KeysDropped&) = delete;
    ~KeysDropped() {
        if (hook) UnhookWindowsHookEx(hook);
    }
};

std::string BrowseAndPress(int button) {
    const KeysDropped keysDropped;
    g_seen = WhileOpen{};
    g_seen.press = button;
    SetTimer(nullptr, 0, 100, LookAndPress);
    return shell::BrowseForFolder(kTitle, ProgramWindows());
}

class FolderBrowser : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skin::StartGraphics(); }
    void SetUp() override {
        OleInitialize(nullptr);
        ASSERT_TRUE(LoadWindowTemplates(kTemplates));
    }
    void TearDown() override {
        ReleaseTemplates();
        PumpPending();
        DiscardQuit();
        OleUninitialize();
    }
};

TEST_F(FolderBrowser, CancelGivesNothingAndEveryPageGetsBackItsOwnState) {
    OpenPage(A);
    OpenPage(B);
    EnableWindow(WindowHandle(A), FALSE);
    ASSERT_EQ(GetActiveWindow(), WindowHandle(B));

    EXPECT_EQ(BrowseAndPress(IDCANCEL), "");

    ASSERT_TRUE(g_seen.dialog);
    EXPECT_EQ(g_seen.owner, WindowHandle(B));
    EXPECT_TRUE(g_seen.titleShown);
    EXPECT_FALSE(g_seen.aEnabled);
    EXPECT_FALSE(g_seen.bEnabled);
    EXPECT_FALSE(IsWindowEnabled(WindowHandle(A)));
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(B)));
    EXPECT_EQ(GetActiveWindow(), WindowHandle(B));
    EXPECT_EQ(GetForegroundWindow(), WindowHandle(B));
}

TEST_F(FolderBrowser, OkOnTheDesktopGivesItsPathWithoutATrailingBackslash) {
    OpenPage(A);
    char desktop[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));

    EXPECT_EQ(BrowseAndPress(IDOK), desktop);
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(A)));
}

TEST_F(FolderBrowser, WithNoActiveWindowTheDialogHasNoOwner) {
    EXPECT_EQ(BrowseAndPress(IDCANCEL), "");
    ASSERT_TRUE(g_seen.dialog);
    EXPECT_EQ(g_seen.owner, nullptr);
}

}  // namespace
