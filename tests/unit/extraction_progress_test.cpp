// The installation page following an extraction through its ZIP unit's Progress handler.
#include "tests/unit/support/zip_unit_window.h"

#include <cstdint>
#include <vector>

#include "platform/runtime/owned.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/control.h"
#include "platform/skin/page_window.h"
#include "platform/skin/surface.h"
#include "tests/unit/support/message_pump.h"
#include "tests/unit/support/page_handle.h"
#include "wizard/extraction_progress.h"
#include "wizard/wizard_pages.h"

namespace ziptest {
namespace {

class ExtractionProgress : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(skin::StartGraphics());
        ASSERT_TRUE(LoadWindowTemplates(WizardTemplates()));
    }
    static void TearDownTestSuite() {
        ReleaseTemplates();
        skin::ReleaseImages();
        skin::StopGraphics();
    }
    void SetUp() override { ASSERT_TRUE(OpenPage(InstallWindow)); }

    static std::string StatusLine() {
        return dynamic_cast<skin::LabelControl&>(*LivePage(InstallWindow).Find(installing::kStatus)).Caption();
    }
    static int Bar() {
        return dynamic_cast<skin::ProgressbarControl&>(*LivePage(InstallWindow).Find(installing::kProgress)).Position();
    }

    // The archive file `zip` extracted by the installation page's ZIP unit into `folder`, made first when missing.
    static int Extract(const std::string& zip, const std::string& folder) {
        const HeldInputs inputs = HoldInputs(zip, folder);
        return ExtractArchive(InstallWindow, installing::kZipUnit, inputs.archive.get(), inputs.folder, folder);
    }

    ScratchFolder scratch{"extraction_progress"};
};

TEST_F(ExtractionProgress, StatusLineKeepsTheLastEntryAndTheBarStandsFull) {
    const std::string zip = scratch.Path("jurb.zip");
    WriteBytes(zip, MakeArchive({Folder("kelvra/"), File("kelvra/config.ini", "[a]"), File("drovanth.exe", "MZ")}).bytes);
    const std::string folder = scratch.Path("喜鹊敲钟") + "\\";

    EXPECT_EQ(Extract(zip, folder), 1);
    EXPECT_EQ(StatusLine(), folder + "drovanth.exe");
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(ReadBytes(folder + "kelvra\\config.ini"), "[a]");
}

TEST_F(ExtractionProgress, FailureBeforeAnyEntryClearsTheStatusLineAndTheBar) {
    const std::string zip = scratch.Path("jurb.zip");
    WriteBytes(zip, MakeArchive({File("drovanth.exe", "MZ")}).bytes);
    ASSERT_EQ(Extract(zip, scratch.Path("first")), 1);
    ASSERT_FALSE(StatusLine().empty());

    const std::string notAZip = scratch.Path("rejected.zip");
    WriteBytes(notAZip, std::string(200, 'x'));
    EXPECT_EQ(Extract(notAZip, scratch.Path("second")), 0);
    EXPECT_EQ(StatusLine(), "");
    EXPECT_EQ(Bar(), 0);
}

// What the installation page's window shows in an area, read back from the window itself.
std::vector<std::uint32_t> OnWindow(RECT area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const skin::Surface copy = skin::MakeSurface(width, height);
    const WindowDC window(WindowHandle(InstallWindow));
    BitBlt(copy.dc.get(), 0, 0, width, height, window.get(), area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(copy.bits);
    std::vector<std::uint32_t> colours(pixels, pixels + static_cast<std::size_t>(width) * height);
    for (std::uint32_t& colour : colours) colour &= 0xFFFFFF;  // a window has no alpha to show
    return colours;
}

constexpr RECT kBar{16, 232, 16 + 592, 232 + 25};
constexpr RECT kStatusLine{87, 278, 87 + 520, 278 + 46};

// One Progress event as the window showed it when the installation page's handler had returned.
struct Shown {
    std::string path;
    int percent;
    std::vector<std::uint32_t> bar;
    std::vector<std::uint32_t> statusLine;
};
std::vector<Shown> g_shown;

bool FollowAndLook(int percent) {
    OnExtractionProgress(percent);
    g_shown.push_back({CurrentEntryPath(), percent, OnWindow(kBar), OnWindow(kStatusLine)});
    return true;
}

// A hidden window whose ZIP unit hands each event to the installation page's handler and then looks at the page.
constexpr WindowId kLookingWindow{5};
constexpr ControlName kLookingUnit{"ZIP压缩1"};
constexpr ControlTemplate kLookingControls[] = {
    {.kind = ControlKind::ZipUnit, .name = kLookingUnit, .onProgress = FollowAndLook},
};

class ProgressOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(skin::StartGraphics());
        static std::vector<WindowTemplate> templates(WizardTemplates().begin(), WizardTemplates().end());
        templates.push_back({"LookingWindow", WindowSkin::A, kLookingControls});
        ASSERT_TRUE(LoadWindowTemplates(templates));
    }
    static void TearDownTestSuite() {
        ReleaseTemplates();
        skin::ReleaseImages();
        skin::StopGraphics();
    }

    ScratchFolder scratch{"progress_on_screen"};
};

// Every event is on the window before the next entry is extracted: the bar and the status line the window showed
// right after each event are exactly what the page draws for that event's path and percentage.
TEST_F(ProgressOnScreen, EveryEventIsOnTheWindowBeforeTheNextEntry) {
    ASSERT_TRUE(OpenPage(kLookingWindow));
    ShowWindow(WindowHandle(kLookingWindow), SW_HIDE);
    ASSERT_TRUE(OpenPage(InstallWindow));
    PumpPending();
    const std::vector<std::uint32_t> emptyBar = OnWindow(kBar);
    const std::vector<std::uint32_t> emptyLine = OnWindow(kStatusLine);

    std::vector<Entry> entries{Folder("kelvra/"), Folder("kelvra/images/")};
    for (const char* name : {"kelvra/images/苹果.png", "kelvra/list.ini", "drovanth.exe", "kelvra/images/手机.png",
                             "Tessalink.dll", "kelvra/config.ini", "kelvra/images/erji.png", "Uninstall.exe"})
        entries.push_back(File(name, name));
    const std::string zip = scratch.Path("jurb.zip");
    WriteBytes(zip, MakeArchive(entries).bytes);
    g_shown.clear();
    const std::string target = scratch.Path("target");
    const HeldInputs inputs = HoldInputs(zip, target);
    ASSERT_EQ(ExtractArchive(kLookingWindow, kLookingUnit, inputs.archive.get(), inputs.folder, target), 1);

    ASSERT_EQ(g_shown.size(), entries.size() + 1);
    for (std::size_t i = 0; i < g_shown.size(); ++i) {
        const Shown& shown = g_shown[i];
        const bool closing = i == entries.size();
        EXPECT_NE(shown.statusLine, emptyLine) << shown.path;
        EXPECT_EQ(shown.bar == emptyBar, shown.percent == 0) << shown.percent;
        if (i == 0) continue;
        if (!closing) {
            EXPECT_NE(shown.statusLine, g_shown[i - 1].statusLine) << shown.path;
        }
        EXPECT_NE(shown.bar, g_shown[i - 1].bar) << shown.percent;
    }
    EXPECT_EQ(g_shown.back().percent, 100);
    // The same texts and positions written again draw the same pixels as the window showed during the run.
    for (const Shown& shown : g_shown) {
        Control(InstallWindow, installing::kStatus).SetCaption(shown.path);
        Control(InstallWindow, installing::kProgress).SetPosition(shown.percent);
        EXPECT_EQ(OnWindow(kStatusLine), shown.statusLine) << shown.path;
        EXPECT_EQ(OnWindow(kBar), shown.bar) << shown.percent;
    }
    ClosePage(InstallWindow);
    ClosePage(kLookingWindow);
    PumpPending();
}

}  // namespace
}  // namespace ziptest
