// The finish button: with the box ticked it starts the installed program once, quoted whole, in the
// installer's own folder; unticked it starts nothing. Either way the page closes.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/skin/control_ref.h"
#include "platform/skin/pages.h"
#include "platform/skin/startup.h"
#include "tests/unit/support/message_pump.h"
#include "wizard/globals.h"
#include "wizard/wizard_pages.h"

namespace {

namespace fs = std::filesystem;

constexpr POINT kFinishButton{275 + 54, 320 + 17};

std::string TempFolder(const char* name) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + name;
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
    void ClickFinish() {
        OpenPage(FinishWindow);
        PostMessageA(WindowHandle(FinishWindow), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFinishButton.x, kFinishButton.y));
        PostMessageA(WindowHandle(FinishWindow), WM_LBUTTONUP, 0, MAKELPARAM(kFinishButton.x, kFinishButton.y));
        PumpPending();
        Sleep(300);
    }
    std::string log_;
};

TEST_F(FinishPage, TickedStartsTheProgramQuotedInTheInstallersFolder) {
    const struct {
        const char* folder;
        const char* typed;
    } cases[] = {{"finish page\\with blanks", ""}, {"finish-trailing", "\\"}};
    for (const auto& c : cases) {
        fs::remove(log_);
        InstallDir = Installed(c.folder) + c.typed;
        ClickFinish();
        EXPECT_FALSE(IsLoaded(FinishWindow));
        const std::string expected = "\"" + *InstallDir + "\\drovanth.exe\"\t" + runtime::ExecutableFolder() + "\r\n";
        EXPECT_EQ(ReadAll(log_), expected) << c.folder;
        CloseStartedPrograms();
    }
}

TEST_F(FinishPage, UntickedStartsNothing) {
    InstallDir = Installed("finish-unticked");
    OpenPage(FinishWindow);
    Control(FinishWindow, finish::kRunProduct).SetTicked(false);
    ClickFinish();
    EXPECT_FALSE(IsLoaded(FinishWindow));
    EXPECT_FALSE(fs::exists(log_));
}

TEST_F(FinishPage, MissingProgramStartsNothingAndThePageStillCloses) {
    InstallDir = TempFolder("finish-nothing-installed");
    ClickFinish();
    EXPECT_FALSE(IsLoaded(FinishWindow));
    EXPECT_FALSE(fs::exists(log_));
}

}  // namespace
