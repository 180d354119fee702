// Page changes as the wizard makes them: open before close, the deferred destruction, the request that
// finds nothing, and the end rule.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/skin/images.h"
#include "platform/skin/pages.h"
#include "tests/unit/support/message_pump.h"
#include "tests/unit/support/page_handle.h"

namespace {

int g_createdA = 0;
int g_createdB = 0;
void CreatedA() { ++g_createdA; }
void CreatedB() { ++g_createdB; }

constexpr ControlTemplate kNoControls[] = {
    {.kind = ControlKind::Label, .name = ControlName("标签EX1"), .place = {10, 10, 50, 20}},
};
const WindowTemplate kTemplates[] = {
    {"A", WindowSkin::A, kNoControls, CreatedA},
    {"B", WindowSkin::B, kNoControls, CreatedB},
};
constexpr WindowId A{0};
constexpr WindowId B{1};

class Pages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skin::StartGraphics(); }
    void SetUp() override {
        g_createdA = g_createdB = 0;
        ASSERT_TRUE(LoadWindowTemplates(kTemplates));
    }
    void TearDown() override {
        ReleaseTemplates();
        DiscardQuit();
    }
};

TEST_F(Pages, PageChangeOpensTheNextBeforeTheCurrentGoes) {
    ASSERT_TRUE(OpenPage(A));
    OpenPage(B);
    ClosePage(A);
    EXPECT_TRUE(IsLoaded(A));
    EXPECT_TRUE(IsPendingDestruction(A));
    EXPECT_TRUE(IsWindowVisible(WindowHandle(B)));
    PumpPending();
    EXPECT_FALSE(IsLoaded(A));
    EXPECT_TRUE(IsLoaded(B));
    EXPECT_FALSE(QuitPosted());
}

TEST_F(Pages, OpenPageOfAnOpenWindowKeepsItsInstance) {
    OpenPage(A);
    const HWND first = WindowHandle(A);
    EXPECT_TRUE(OpenPage(A));
    EXPECT_EQ(WindowHandle(A), first);
    EXPECT_EQ(g_createdA, 1);
}

TEST_F(Pages, OpenPageRestoresAMinimisedWindow) {
    OpenPage(A);
    ShowWindow(WindowHandle(A), SW_MINIMIZE);
    PumpPending();
    ASSERT_TRUE(IsIconic(WindowHandle(A)));
    // Wine may hear the window manager report the minimise only after the restore, and then minimises the
    // window again; the page is opened again then, as a user clicks it again. Each try still needs OpenPage to
    // restore the window.
    bool restored = false;
    for (int tries = 0; tries < 5 && !restored; ++tries) {
        OpenPage(A);
        restored = PumpUntil([] { return !IsIconic(WindowHandle(A)); }, 2000) &&
                   !PumpUntil([] { return IsIconic(WindowHandle(A)) != FALSE; }, 300);
    }
    EXPECT_TRUE(restored);
    EXPECT_EQ(g_createdA, 1);
}

TEST_F(Pages, SecondCloseRequestFindsNothing) {
    OpenPage(A);
    OpenPage(B);
    ClosePage(A);
    ClosePage(A);
    PumpPending();
    EXPECT_FALSE(IsLoaded(A));
    EXPECT_TRUE(IsLoaded(B));
}

TEST_F(Pages, OpenPageOfAPendingWindowMakesItAnewAndTheOldRequestDoesNothing) {
    OpenPage(A);
    OpenPage(B);
    const HWND old = WindowHandle(A);
    ClosePage(A);
    OpenPage(A);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_FALSE(IsPendingDestruction(A));
    EXPECT_EQ(g_createdA, 2);
    const HWND fresh = WindowHandle(A);
    PumpPending();
    EXPECT_TRUE(IsLoaded(A));
    EXPECT_EQ(WindowHandle(A), fresh);
}

// The end rule's own test: the only window opened and closed again, its destruction dispatched.
bool LastWindowGoneEndsTheProgram() {
    OpenPage(A);
    ClosePage(A);
    PumpPending();
    return !IsLoaded(A) && QuitPosted();
}

TEST_F(Pages, DestructionBeforeTheLoopDoesNotEndTheProgram) {
    EXPECT_FALSE(LastWindowGoneEndsTheProgram());
    EXPECT_FALSE(IsLoaded(A));
}

TEST_F(Pages, LastWindowGoneInTheLoopEndsIt) {
    OpenPage(A);
    ClosePage(A);
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_FALSE(IsLoaded(A));
    // Entered once, the loop counts as entered: the next last window gone ends the program too.
    EXPECT_TRUE(LastWindowGoneEndsTheProgram());
}

TEST_F(Pages, SkinCloseOfTheOnlyWindowInTheLoopEndsIt) {
    OpenPage(A);
    PostMessageA(WindowHandle(A), WM_CLOSE, 0, 0);
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_FALSE(IsLoaded(A));
}

TEST_F(Pages, LoopWithNoWindowReturnsAtOnce) {
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_TRUE(LastWindowGoneEndsTheProgram());
}

TEST_F(Pages, EveryCreationIsCentredOnTheWholeScreen) {
    OpenPage(A);
    SetWindowPos(WindowHandle(A), nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    OpenPage(B);
    ClosePage(A);
    PumpPending();
    OpenPage(A);
    RECT r;
    GetWindowRect(WindowHandle(A), &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - kPageWidth) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - kPageHeight) / 2);
    EXPECT_EQ(r.right - r.left, kPageWidth);
    EXPECT_EQ(r.bottom - r.top, kPageHeight);
}

}  // namespace
