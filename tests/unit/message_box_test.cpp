// The skin layer's message box with real windows: each step of a test runs from a thread timer that only the
// box's own loop dispatches, finds the box by its window class and works it with posted mouse and key
// messages or close requests.
#include "platform/skin/message_box.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/owned.h"
#include "platform/runtime/resource_bytes.h"
#include "platform/runtime/runtime.h"
#include "platform/skin/message_box_window.h"
#include "platform/skin/pages.h"
#include "platform/skin/startup.h"
#include "resources/resource_ids.h"
#include "tests/unit/support/page_handle.h"

namespace {

// The ids index kTemplates in order, so 0 is FirstPage and 1 is SecondPage. SetUp opens both, so
// every box has two other windows it can disable.
constexpr WindowId kFirstPage{0};
constexpr WindowId kSecondPage{1};
constexpr WindowTemplate kTemplates[] = {{"FirstPage", WindowSkin::A, {}}, {"SecondPage", WindowSkin::B, {}}};

// The number of captions sets how many button places ButtonCentre lays out, so these arrays give
// the two-button and three-button layouts.
constexpr std::array<std::string_view, 2> kTwoCaptions{"确定", "取消"};
constexpr std::array<std::string_view, 3> kThreeCaptions{"是", "否", "以后"};

using Step = std::function<void(HWND box)>;
using OwnedHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, Closer<UnhookWindowsHookEx>>;

// Runs one step per tick while a box is open. A box still open long after its steps is closed and reported,
// so that a fault cannot hang the test.
class BoxScript {
public:
    // A thread timer with no window passes its callback no context, so the live script is
    // published in current_, and only one script may exist at a time. The 60 ms ticks are
    // dispatched by whichever loop pumps this thread, which is the box's own loop while Ask
    // blocks.
    explicit BoxScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 60, &BoxScript::Tick);
    }
    // The timer is killed before current_ is cleared, so a tick already queued finds a null
    // pointer and returns.
    ~BoxScript() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    // Steps that ran while their box was open.
    std::size_t Done() const { return done_; }

private:
    // A tick with no box open does nothing, so the first step waits until the box is shown. After
    // the last step, idle_ counts ticks: past 100 (about 6 s at 60 ms) the box is closed so that
    // Ask can return.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        BoxScript* script = current_;
        if (!script) return;
        const HWND box = FindWindowA(skin::kMessageBoxClass, nullptr);
        if (!box) return;
        // done_ is incremented as the step is taken, so Done counts a step even when that step
        // closes the box.
        if (script->done_ < script->steps_.size()) {
            script->steps_[script->done_++](box);
        } else if (++script->idle_ > 100) {
            ADD_FAILURE() << "the box is still open after its last step";
            PostMessageA(box, WM_CLOSE, 0, 0);
        }
    }

    static inline BoxScript* current_ = nullptr;
    std::vector<Step> steps_;
    UINT_PTR timer_ = 0;
    std::size_t done_ = 0;
    int idle_ = 0;
};

// These sizes are used as client coordinates in the mouse messages, so the places computed below
// assume the box's client area starts at its window corner.
SIZE BoxSize(HWND box) {
    RECT r;
    GetWindowRect(box, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// The fixed places: the close button's top right corner 6 pixels in from the box's; buttons of 80 x 28, 10
// apart, the last one 12 pixels from the right edge, all 12 pixels above the bottom edge.
POINT CloseButtonCentre(HWND box) { return {BoxSize(box).cx - 6 - 12, 6 + 12}; }

// number is 1-based, and each button takes 80 pixels plus a 10-pixel gap. Example for a 400 x 200
// box with count 2: button 1 has right 400-12-90=298 and centre (258, 174); button 2 has right 388
// and centre x 348.
POINT ButtonCentre(HWND box, int number, int count) {
    const SIZE size = BoxSize(box);
    const int right = size.cx - 12 - (count - number) * 90;
    return {right - 40, size.cy - 12 - 14};
}

// Mouse messages carry x in the low word and y in the high word of lParam.
LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

// The move comes first so the box sees the cursor over the point before the button goes down. The
// messages are posted, so the box handles them only after the step returns.
void Press(HWND box, POINT p) {
    PostMessageA(box, WM_MOUSEMOVE, 0, At(p));
    PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, At(p));
}

// This move carries MK_LBUTTON, as a drag with the button held would, before the release.
void Release(HWND box, POINT p) {
    PostMessageA(box, WM_MOUSEMOVE, MK_LBUTTON, At(p));
    PostMessageA(box, WM_LBUTTONUP, 0, At(p));
}

void Click(HWND box, POINT p) {
    Press(box, p);
    Release(box, p);
}

// The view covers the string's characters without a terminating null.
std::span<const std::byte> Bytes(std::string_view s) { return std::as_bytes(std::span(s.data(), s.size())); }

// The box is always asked with the same title, warning icon and text. Only the captions and the
// window icon vary; an empty window icon is the default.
int Ask(std::span<const std::string_view> captions, std::span<const std::byte> windowIcon = {}) {
    return SkinMessageBox(windowIcon, "退出", runtime::ResourceBytes(IDR_WARNING_ICON), "确定退出软件安装吗？", captions);
}

class SkinBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skin::Startup(kTemplates); }
    static void TearDownTestSuite() { runtime::Cleanup(); }

    // Both pages must be open so the box has windows to disable. TearDown checks that no box
    // window survived the call.
    void SetUp() override {
        ASSERT_TRUE(OpenPage(kFirstPage));
        ASSERT_TRUE(OpenPage(kSecondPage));
    }
    void TearDown() override {
        ReleaseAllWindows();
        EXPECT_EQ(FindWindowA(skin::kMessageBoxClass, nullptr), nullptr) << "the box outlived its call";
    }
};

enum class Action {
    ClickButton1,
    ClickButton2,
    ClickButton3,
    PressButton1ReleaseOnButton2,
    ClickCloseButton,
    CloseRequest,
};

// count is captured by value, but positions are computed when the step runs, from the box's size
// at that moment. The empty function after the switch is reached only for a value outside the
// enum.
Step StepFor(Action action, int count) {
    switch (action) {
        case Action::ClickButton1: return [=](HWND box) { Click(box, ButtonCentre(box, 1, count)); };
        case Action::ClickButton2: return [=](HWND box) { Click(box, ButtonCentre(box, 2, count)); };
        case Action::ClickButton3: return [=](HWND box) { Click(box, ButtonCentre(box, 3, count)); };
        case Action::PressButton1ReleaseOnButton2:
            return [=](HWND box) {
                Press(box, ButtonCentre(box, 1, count));
                Release(box, ButtonCentre(box, 2, count));
            };
        case Action::ClickCloseButton: return [](HWND box) { Click(box, CloseButtonCentre(box)); };
        case Action::CloseRequest: return [](HWND box) { PostMessageA(box, WM_CLOSE, 0, 0); };
    }
    return {};
}

struct ClosingCase {
    const char* way;
    std::span<const std::string_view> captions;
    std::vector<Action> actions;
    int result;
};

TEST_F(SkinBox, ResultForEachWayOfClosing) {
    const ClosingCase cases[] = {
        {"button 1", kTwoCaptions, {Action::ClickButton1}, 1},
        {"button 2", kTwoCaptions, {Action::ClickButton2}, 2},
        {"first of three", kThreeCaptions, {Action::ClickButton1}, 1},
        {"third of three", kThreeCaptions, {Action::ClickButton3}, 3},
        {"close button", kTwoCaptions, {Action::ClickCloseButton}, 0},
        {"close request", kTwoCaptions, {Action::CloseRequest}, 0},
        {"pressed on button 1, released on button 2", kTwoCaptions,
         {Action::PressButton1ReleaseOnButton2, Action::CloseRequest}, 0},
        // With no captions, the place where a single button would stand.
        {"no captions", {}, {Action::ClickButton1, Action::ClickCloseButton}, 0},
        {"no captions, close request", {}, {Action::CloseRequest}, 0},
    };
    // With no captions, count 1 targets the place a single button would have. That case expects
    // the click there to end nothing, so only its close-button step yields 0.
    for (const ClosingCase& c : cases) {
        const int count = c.captions.empty() ? 1 : static_cast<int>(c.captions.size());
        std::vector<Step> steps;
        for (const Action action : c.actions) steps.push_back(StepFor(action, count));
        // The script takes its own copy of steps, so steps.size() stays valid for the check below.
        BoxScript script(steps);
        EXPECT_EQ(Ask(c.captions), c.result) << c.way;
        // If the box closed early, later steps never found it, and Done falls short of the step
        // count.
        EXPECT_EQ(script.Done(), steps.size()) << c.way << ": the box closed before its last step";
        EXPECT_EQ(FindWindowA(skin::kMessageBoxClass, nullptr), nullptr) << c.way;
    }
}

TEST_F(SkinBox, KeysAnswerNothing) {
    BoxScript script({
        [](HWND box) {
            // The key-up lParam sets bits 30 and 31 (previous state down, transition up), as a
            // real release does. The repeat count is 1 in both messages.
            for (const WPARAM key : {VK_RETURN, VK_ESCAPE, VK_SPACE}) {
                PostMessageA(box, WM_KEYDOWN, key, 1);
                PostMessageA(box, WM_KEYUP, key, 1 | 0xC0000000);
            }
        },
        [](HWND box) { Click(box, ButtonCentre(box, 2, 2)); },
    });
    // Result 2, with both steps run, shows that none of the three keys answered or closed the box.
    EXPECT_EQ(Ask(kTwoCaptions), 2);
    EXPECT_EQ(script.Done(), 2u) << "a key closed the box";
}

// Records, as the box window is shown and as it is destroyed, whether the pages take input.
struct EnabledAt {
    // The fields are static because a hook procedure receives no context. Each record holds one
    // entry per page, in pages order.
    static inline std::vector<HWND> pages;
    static inline std::vector<bool> atShow;
    static inline std::vector<bool> atDestroy;

    // A WH_CALLWNDPROC hook sees each sent message before the window procedure does. WM_SHOWWINDOW
    // with a nonzero wParam marks the box being shown, and WM_DESTROY marks it being destroyed.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        char name[64] = {};
        if (code == HC_ACTION && GetClassNameA(call->hwnd, name, sizeof name) &&
            std::string_view(name) == skin::kMessageBoxClass) {
            std::vector<bool>* record = call->message == WM_SHOWWINDOW && call->wParam ? &atShow
                                        : call->message == WM_DESTROY                 ? &atDestroy
                                                                                      : nullptr;
            if (record)
                for (HWND page : pages) record->push_back(IsWindowEnabled(page) != FALSE);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

TEST_F(SkinBox, OtherWindowsDisabledWhileOpenAndEnabledBeforeItGoes) {
    EnabledAt::pages = {WindowHandle(kFirstPage), WindowHandle(kSecondPage)};
    // The hook covers only this thread, where both the box and the pages live.
    OwnedHook hook(SetWindowsHookExA(WH_CALLWNDPROC, &EnabledAt::Hook, nullptr, GetCurrentThreadId()));
    ASSERT_TRUE(hook);
    std::vector<bool> whileOpen;
    BoxScript script({[&](HWND box) {
        for (HWND page : EnabledAt::pages) whileOpen.push_back(IsWindowEnabled(page) != FALSE);
        Click(box, ButtonCentre(box, 1, 2));
    }});
    EXPECT_EQ(Ask(kTwoCaptions), 1);
    // The hook is removed before the checks so that no later message adds entries.
    hook.reset();
    EXPECT_EQ(EnabledAt::atShow, (std::vector<bool>{false, false}));
    EXPECT_EQ(whileOpen, (std::vector<bool>{false, false}));
    // The pages are already enabled when WM_DESTROY reaches the box, so they are re-enabled before
    // the box goes.
    EXPECT_EQ(EnabledAt::atDestroy, (std::vector<bool>{true, true}));
}

TEST_F(SkinBox, KeepsDispatchingTheProgramsMessagesWhileOpen) {
    const HWND first = WindowHandle(kFirstPage);
    // The close only queues the page's destruction. Both it and the invalidated paint finish only
    // if the box's loop dispatches the program's other messages.
    ClosePage(kSecondPage);
    InvalidateRect(first, nullptr, FALSE);
    bool painted = false;
    bool requestCarriedOut = false;
    BoxScript script({[&](HWND box) {
        // GetUpdateRect returns FALSE once the page has no update region left, that is, once it
        // has been painted.
        painted = !GetUpdateRect(first, nullptr, FALSE);
        requestCarriedOut = !IsLoaded(kSecondPage);
        Click(box, ButtonCentre(box, 2, 2));
    }});
    EXPECT_EQ(Ask(kTwoCaptions), 2);
    EXPECT_TRUE(painted);
    EXPECT_TRUE(requestCarriedOut);
}

TEST_F(SkinBox, QuitRequestEndsTheBoxAndIsHandedOn) {
    // The quit arrives inside the box's loop. The expectations require the box to return 0,
    // re-enable the page, and leave a WM_QUIT with code 7 in the queue for the outer loop.
    BoxScript script({[](HWND) { PostQuitMessage(7); }});
    EXPECT_EQ(Ask(kTwoCaptions), 0);
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(kFirstPage)));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(SkinBox, TopmostOwnerlessTitledAndCentredWhereverThePageStands) {
    // The page is moved off centre so the check shows the box is centred on the screen, not on
    // that page.
    SetWindowPos(WindowHandle(kSecondPage), nullptr, 3, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT placed{};
    std::string text;
    LONG_PTR exStyle = 0;
    HWND owner = nullptr;
    BoxScript script({[&](HWND box) {
        GetWindowRect(box, &placed);
        char buffer[64] = {};
        GetWindowTextA(box, buffer, sizeof buffer);
        text = buffer;
        exStyle = GetWindowLongPtrA(box, GWL_EXSTYLE);
        owner = GetWindow(box, GW_OWNER);
        PostMessageA(box, WM_CLOSE, 0, 0);
    }});
    EXPECT_EQ(Ask(kTwoCaptions), 0);
    const int width = placed.right - placed.left;
    const int height = placed.bottom - placed.top;
    EXPECT_GE(width, 300);
    EXPECT_GE(height, 150);
    // Integer halving, for example a 1024-wide screen and a 300-wide box give a left edge of 362.
    EXPECT_EQ(placed.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(placed.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    EXPECT_EQ(text, "退出");
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_EQ(owner, nullptr);
}

struct IconCase {
    const char* what;
    std::span<const std::byte> bytes;
    bool own;
};

TEST_F(SkinBox, WindowIconFromTheIconFileOrTheProgramsOwn) {
    // A directory entry that claims more bytes than the file holds.
    constexpr std::string_view kTruncated{"\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0\xff\xff\0\0\x16\0\0\0", 22};
    const IconCase cases[] = {
        {"the gift-box icon", runtime::ResourceBytes(IDR_GIFT_ICON), true},
        {"no icon", {}, false},
        {"not an image", Bytes("not an icon"), false},
        {"a cut-off icon file", Bytes(kTruncated), false},
    };
    for (const IconCase& c : cases) {
        HICON big = nullptr;
        HICON small = nullptr;
        int bigWidth = 0;
        BoxScript script({[&](HWND box) {
            big = reinterpret_cast<HICON>(SendMessageA(box, WM_GETICON, ICON_BIG, 0));
            small = reinterpret_cast<HICON>(SendMessageA(box, WM_GETICON, ICON_SMALL, 0));
            ICONINFO info{};
            // GetIconInfo hands its caller copies of both bitmaps, and the OwnedBitmap pair
            // deletes them.
            if (big && GetIconInfo(big, &info)) {
                const OwnedBitmap colour(info.hbmColor);
                const OwnedBitmap mask(info.hbmMask);
                BITMAP bitmap{};
                GetObjectA(colour.get(), sizeof bitmap, &bitmap);
                bigWidth = bitmap.bmWidth;
            }
            PostMessageA(box, WM_CLOSE, 0, 0);
        }});
        EXPECT_EQ(Ask(kTwoCaptions, c.bytes), 0) << c.what;
        ASSERT_NE(big, nullptr) << c.what;
        ASSERT_NE(small, nullptr) << c.what;
        // The big and small icons match the program's own exactly when the given bytes should not
        // make an icon.
        EXPECT_EQ(big == ProgramIcon(true), !c.own) << c.what;
        EXPECT_EQ(small == ProgramIcon(false), !c.own) << c.what;
        // The big icon must have the system's big-icon width in every case, whether it came from
        // the bytes or from the program.
        EXPECT_EQ(bigWidth, GetSystemMetrics(SM_CXICON)) << c.what;
    }
}

}  // namespace
