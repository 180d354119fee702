// The skinned controls as the mouse and the handlers meet them, on a real page with posted mouse messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "platform/skin/control.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/images.h"
#include "platform/skin/page_window.h"
#include "platform/skin/pages.h"
#include "tests/unit/support/message_pump.h"
#include "tests/unit/support/page_handle.h"

namespace {

// The one page of the templates below and the names the tests look controls up by; "lower" and
// "shown" are named only in the template.
constexpr WindowId kPage{0};
constexpr ControlName kButton{"button"};
constexpr ControlName kDisabled{"disabled"};
constexpr ControlName kBox{"box"};
constexpr ControlName kPicture{"picture"};
constexpr ControlName kLabel{"label"};
constexpr ControlName kBar{"bar"};

// Handlers are plain functions, so what they see goes into these globals, which SetUp clears
// before each test.
int g_buttonClicks = 0;
int g_lowerClicks = 0;
std::vector<bool> g_tickedSeen;
std::vector<int> g_pictureArgs;

void ButtonClicked() { ++g_buttonClicks; }
void LowerClicked() { ++g_lowerClicks; }
// Reads the box's tick inside its handler, so what is recorded is the state the handler meets.
void BoxClicked() { g_tickedSeen.push_back(Control(kPage, kBox).Ticked()); }
// Keeps only the first argument; for a press at 305, 127 on the picture placed at 300, 120, the
// test expects (7 << 16) | 5, the offset inside the picture with y in the high 16 bits.
void PicturePressed(int point, int) { g_pictureArgs.push_back(point); }

// The hidden picture and label lie over the "lower" button: a press there must reach the button.
constexpr ControlTemplate kControls[] = {
    {.kind = ControlKind::Button, .name = kButton, .place = {20, 20, 100, 40}, .button = ButtonSkin::Next,
     .onClick = ButtonClicked},
    {.kind = ControlKind::Button, .name = kDisabled, .place = {140, 20, 100, 40}, .button = ButtonSkin::Next,
     .disabled = true, .onClick = ButtonClicked},
    {.kind = ControlKind::Choicebox, .name = kBox, .place = {20, 80, 150, 24}, .text = "同意", .onClick = BoxClicked},
    {.kind = ControlKind::Button, .name = ControlName("lower"), .place = {20, 120, 200, 40}, .button = ButtonSkin::Back,
     .onClick = LowerClicked},
    {.kind = ControlKind::Picture, .name = kPicture, .place = {30, 125, 80, 20}, .hidden = true,
     .onLeftButtonDown = PicturePressed},
    {.kind = ControlKind::Label, .name = kLabel, .place = {120, 125, 80, 20}, .text = "x", .hidden = true},
    {.kind = ControlKind::Picture, .name = ControlName("shown"), .place = {300, 120, 80, 20},
     .onLeftButtonDown = PicturePressed},
    {.kind = ControlKind::Progressbar, .name = kBar, .place = {20, 200, 300, 25}, .maximum = 100},
};
// One template, "page", in skin A, holding all eight controls.
const WindowTemplate kTemplates[] = {{"page", WindowSkin::A, kControls}};

struct Step {
    UINT message;
    int x, y;
};

struct MouseCase {
    const char* what;
    std::vector<Step> steps;
    int buttonClicks;
    int lowerClicks;
};

class Controls : public ::testing::Test {
protected:
    // Graphics start once for the whole suite, before the first page opens.
    static void SetUpTestSuite() { skin::StartGraphics(); }
    void SetUp() override {
        g_buttonClicks = g_lowerClicks = 0;
        g_tickedSeen.clear();
        g_pictureArgs.clear();
        // Each test gets a freshly loaded page, and pending messages are handled before the test
        // posts its own.
        ASSERT_TRUE(LoadWindowTemplates(kTemplates));
        ASSERT_TRUE(OpenPage(kPage));
        PumpPending();
    }
    void TearDown() override {
        // Releases the templates loaded in SetUp, so the next test's LoadWindowTemplates starts
        // again.
        ReleaseTemplates();
        DiscardQuit();
    }
    void Send(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            // MK_LBUTTON marks the left button as held for every message but the release; each
            // message is handled before the next is posted, so the controls see the steps in
            // order.
            const WPARAM keys = s.message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
            PostMessageA(WindowHandle(kPage), s.message, keys, MAKELPARAM(s.x, s.y));
            PumpPending();
        }
    }
};

TEST_F(Controls, ClickIsPressAndReleaseOverTheSameUsableControl) {
    // The button covers x 20 to 120 and y 20 to 60, "lower" x 20 to 220 and y 120 to 160: a
    // release at 60, 140 falls on "lower" and clicks neither, and presses at y 135 fall on the
    // hidden picture or label and reach "lower".
    const std::vector<MouseCase> cases = {
        {"press and release", {{WM_LBUTTONDOWN, 60, 40}, {WM_LBUTTONUP, 60, 40}}, 1, 0},
        {"moved off before release", {{WM_LBUTTONDOWN, 60, 40}, {WM_MOUSEMOVE, 60, 100}, {WM_LBUTTONUP, 60, 100}}, 0, 0},
        {"moved off and back", {{WM_LBUTTONDOWN, 60, 40}, {WM_MOUSEMOVE, 60, 100}, {WM_MOUSEMOVE, 61, 41},
                                {WM_LBUTTONUP, 61, 41}}, 1, 0},
        {"released over another button", {{WM_LBUTTONDOWN, 60, 40}, {WM_LBUTTONUP, 60, 140}}, 0, 0},
        {"disabled button", {{WM_LBUTTONDOWN, 180, 40}, {WM_LBUTTONUP, 180, 40}}, 0, 0},
        {"hidden picture over a button", {{WM_LBUTTONDOWN, 60, 135}, {WM_LBUTTONUP, 60, 135}}, 0, 1},
        {"hidden label over a button", {{WM_LBUTTONDOWN, 150, 135}, {WM_LBUTTONUP, 150, 135}}, 0, 1},
    };
    for (const MouseCase& c : cases) {
        // Counters are cleared per case, since all cases run on the same page.
        g_buttonClicks = g_lowerClicks = 0;
        Send(c.steps);
        EXPECT_EQ(g_buttonClicks, c.buttonClicks) << c.what;
        EXPECT_EQ(g_lowerClicks, c.lowerClicks) << c.what;
    }
    EXPECT_TRUE(g_pictureArgs.empty());
}

// Edges are outside: x 20 and 120 and y 20 and 60 miss, while 21, 21 and 119, 59 hit.
TEST_F(Controls, ThePointerFindsAControlStrictlyInsideItsPlace) {
    const skin::SkinControl& button = Control(kPage, kButton).Resolve();  // 20, 20, 100 x 40
    const struct {
        POINT at;
        bool inside;
    } cases[] = {{{21, 21}, true}, {{119, 59}, true}, {{20, 40}, false}, {{120, 40}, false},
                 {{60, 20}, false}, {{60, 60}, false}};
    for (const auto& c : cases) EXPECT_EQ(button.Contains(c.at), c.inside) << c.at.x << "," << c.at.y;
}

// Both presses fall inside the box (x 20 to 170, y 80 to 104); its handler sees true, then false,
// so the tick changes before the handler runs.
TEST_F(Controls, TickBoxTogglesBeforeItsHandlerReadsIt) {
    Send({{WM_LBUTTONDOWN, 100, 92}, {WM_LBUTTONUP, 100, 92}});
    Send({{WM_LBUTTONDOWN, 30, 92}, {WM_LBUTTONUP, 30, 92}});
    EXPECT_EQ(g_tickedSeen, (std::vector<bool>{true, false}));
    Control(kPage, kBox).SetTicked(true);
    EXPECT_EQ(g_tickedSeen.size(), 2u) << "a write raises no Click";
}

TEST_F(Controls, DisabledFollowsWritesAndAReEnabledButtonClicks) {
    const ControlRef disabled = Control(kPage, kDisabled);
    EXPECT_TRUE(disabled.Disabled());
    disabled.SetDisabled(false);
    Send({{WM_LBUTTONDOWN, 180, 40}, {WM_LBUTTONUP, 180, 40}});
    EXPECT_EQ(g_buttonClicks, 1);
}

// The second press arrives as WM_LBUTTONDBLCLK and raises no second PicturePressed.
TEST_F(Controls, PicturePressCarriesThePointAndADoubleClickRaisesOnce) {
    Send({{WM_LBUTTONDOWN, 305, 127}, {WM_LBUTTONUP, 305, 127}, {WM_LBUTTONDBLCLK, 305, 127}, {WM_LBUTTONUP, 305, 127}});
    ASSERT_EQ(g_pictureArgs.size(), 1u);
    EXPECT_EQ(g_pictureArgs[0], (7 << 16) | 5);
}

// Once shown, the picture and the label take the presses over "lower", which is not clicked; only
// the picture's handler records one.
TEST_F(Controls, ShownPictureAndLabelTakeTheMouse) {
    Control(kPage, kPicture).SetVisible(true);
    Control(kPage, kLabel).SetVisible(true);
    Send({{WM_LBUTTONDOWN, 60, 135}, {WM_LBUTTONUP, 60, 135}, {WM_LBUTTONDOWN, 150, 135}, {WM_LBUTTONUP, 150, 135}});
    EXPECT_EQ(g_pictureArgs.size(), 1u);
    EXPECT_EQ(g_lowerClicks, 0);
}

// Writes below 0 or above the bar's maximum of 100 are stored at the nearer end.
TEST_F(Controls, ProgressPositionIsClampedToTheBar) {
    auto& bar = dynamic_cast<skin::ProgressbarControl&>(Control(kPage, kBar).Resolve());
    const struct {
        int written, stored;
    } cases[] = {{150, 100}, {-5, 0}, {37, 37}, {100, 100}, {0, 0}};
    for (const auto& c : cases) {
        Control(kPage, kBar).SetPosition(c.written);
        EXPECT_EQ(bar.Position(), c.stored) << c.written;
    }
}

// Return and Space go to the focused page as key down, character and key up, each set handled
// before the next.
TEST_F(Controls, NoKeyClicksAButtonOrTicksABox) {
    const HWND page = WindowHandle(kPage);
    SetFocus(page);
    for (WPARAM key : {VK_RETURN, VK_SPACE}) {
        PostMessageA(page, WM_KEYDOWN, key, 0);
        PostMessageA(page, WM_CHAR, key, 0);
        PostMessageA(page, WM_KEYUP, key, 0);
        PumpPending();
    }
    EXPECT_EQ(g_buttonClicks, 0);
    EXPECT_TRUE(g_tickedSeen.empty());
    EXPECT_FALSE(Control(kPage, kBox).Ticked());
}

}  // namespace
