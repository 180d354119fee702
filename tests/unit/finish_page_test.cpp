// The finish button: with the box ticked it starts the program the installation held, once, by that program's
// own path quoted whole, in the installer's own folder, whatever the typed folder leads to by then; unticked, or
// with no program held, it starts nothing. Either way the page closes and the program is let go.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/held_folder.h"
#include "platform/runtime/held_program.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/text.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "platform/skin/startup.h"
#include "tests/unit/support/message_pump.h"
#include "tests/unit/support/page_handle.h"
#include "wizard/globals.h"
#include "wizard/installed_program.h"
#include "wizard/wizard_pages.h"

namespace {

namespace fs = std::filesystem;

constexpr POINT kFinishButton{275 + 54, 320 + 17};

std::string TempFolder(const char* name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + name;
}

// Where the runtime's start-up put the current directory, which the started program inherits.
std::string ExecutableFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(text::SplitAtLastBackslash(path).folder);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void CloseStartedPrograms() {
    // The stand-in shows a window until it is closed.
    for (int tries = 0; tries < 50; ++tries) {
        HWND started = FindWindowA("DrovanthStandIn", nullptr);
        if (!started) return;
        PostMessageA(started, WM_CLOSE, 0, 0);
        Sleep(100);
    }
}

class FinishPage : public ::testing::Test {
protected:
    void SetUp() override {
        skin::Startup(WizardTemplates());
        log_ = TempFolder("finish-page-start.log");
        fs::remove(log_);
        SetEnvironmentVariableA("DROVANTH_START_LOG", log_.c_str());
    }
    void TearDown() override {
        CloseStartedPrograms();
        ReleaseInstalledProgram();
        InstallDir.reset();
        runtime::Cleanup();
        DiscardQuit();
    }
    // A folder holding the installed program, as the installation leaves it.
    std::string Installed(const char* name) {
        const std::string folder = TempFolder(name);
        fs::create_directories(folder);
        fs::copy_file(STANDIN_DROVANTH, folder + "\\drovanth.exe", fs::copy_options::overwrite_existing);
        return folder;
    }
    // The installation's hand-over: the program in `folder` (as typed), held for the finish page.
    static void KeepHeld(const std::string& folder) {
        held::Program program = held::HoldProgram(held::Hold(folder), L"drovanth.exe");
        ASSERT_TRUE(program) << folder;
        KeepInstalledProgram(std::move(program));
    }
    void ClickFinish() {
        OpenPage(FinishWindow);
        PostMessageA(WindowHandle(FinishWindow), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFinishButton.x, kFinishButton.y));
        PostMessageA(WindowHandle(FinishWindow), WM_LBUTTONUP, 0, MAKELPARAM(kFinishButton.x, kFinishButton.y));
        PumpPending();
        Sleep(300);
    }
    std::string log_;
};

TEST_F(FinishPage, TickedStartsTheHeldProgramByItsOwnPathNotTheTypedFolders) {
    const struct {
        const char* folder;
        const char* typed;
    } cases[] = {{"finish page\\with blanks", ""}, {"finish-trailing", "\\"}};
    for (const auto& c : cases) {
        fs::remove(log_);
        const std::string folder = Installed(c.folder);
        KeepHeld(folder + c.typed);
        // What the typed folder leads to by the time of the click: another folder with a program in it.
        InstallDir = Installed("finish-typed-now");
        ClickFinish();
        EXPECT_FALSE(IsLoaded(FinishWindow));
        const std::string expected = "\"" + folder + "\\drovanth.exe\"\t" + ExecutableFolder() + "\r\n";
        EXPECT_EQ(ReadAll(log_), expected) << c.folder;
        CloseStartedPrograms();
    }
}

TEST_F(FinishPage, UntickedStartsNothingAndLetsTheProgramGo) {
    const std::string folder = Installed("finish-unticked");
    KeepHeld(folder);
    InstallDir = folder;
    OpenPage(FinishWindow);
    Control(FinishWindow, finish::kRunProduct).SetTicked(false);
    ClickFinish();
    EXPECT_FALSE(IsLoaded(FinishWindow));
    EXPECT_FALSE(fs::exists(log_));
    EXPECT_TRUE(MoveFileA(folder.c_str(), (folder + "-away").c_str())) << "still held";
    fs::remove_all(folder + "-away");
}

TEST_F(FinishPage, NoHeldProgramStartsNothingWhateverTheTypedFolderHolds) {
    InstallDir = Installed("finish-nothing-held");
    ClickFinish();
    EXPECT_FALSE(IsLoaded(FinishWindow));
    EXPECT_FALSE(fs::exists(log_));
}

}  // namespace
