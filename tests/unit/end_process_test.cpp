#include "platform/shell/end_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/text.h"

namespace {

// The stand-in product program beside the test programs' folder, copied under a name of this test alone so
// that no other test's programs are ended.
std::string StandInProgram() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string tests = text::SplitAtLastBackslash(std::string(path, length)).folder;
    return text::SplitAtLastBackslash(tests).folder + "\\product\\drovanth.exe";
}

std::string TempFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, path);
    return std::string(path, length) + "end-process-test-" + std::to_string(GetCurrentProcessId());
}

struct FoundWindow {
    DWORD process;
    HWND window;
};

BOOL CALLBACK MatchProcess(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<FoundWindow*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (process != found->process || std::string(name) != "DrovanthStandIn") return TRUE;
    found->window = window;
    return FALSE;
}

// One hidden run of the program, so that nothing of it shows on the test display.
class Running {
public:
    explicit Running(const std::string& program) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
        std::string command = "\"" + program + "\"";
        started_ = CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &startup, &info_);
    }
    ~Running() {
        if (!started_) return;
        if (Alive()) TerminateProcess(info_.hProcess, 1);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    bool Started() const { return started_; }
    HWND Window() const {
        FoundWindow found{info_.dwProcessId, nullptr};
        for (int i = 0; i < 300 && !found.window; ++i) {
            EnumWindows(MatchProcess, reinterpret_cast<LPARAM>(&found));
            if (!found.window) Sleep(50);
        }
        return found.window;
    }
    bool Alive() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
    // Whether it ends within the time, with exit code 0.
    bool EndsWithCodeZero() const {
        if (WaitForSingleObject(info_.hProcess, 10000) != WAIT_OBJECT_0) return false;
        DWORD code = 1;
        GetExitCodeProcess(info_.hProcess, &code);
        return code == 0;
    }

private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

bool StaysAlive(const Running& running) {
    Sleep(300);
    return running.Alive();
}

TEST(EndProcess, EndsTheWindowsOwnerFirstThenOneProcessByNamePerCall) {
    const std::string folder = TempFolder();
    const std::string name = "endproc-" + std::to_string(GetCurrentProcessId()) + ".exe";
    const std::string program = folder + "\\" + name;
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(StandInProgram().c_str(), program.c_str(), FALSE)) << StandInProgram();
    {
        const Running first(program);
        const Running second(program);
        const Running titled(program);
        ASSERT_TRUE(first.Started() && second.Started() && titled.Started());
        ASSERT_TRUE(first.Window() && second.Window());
        const HWND window = titled.Window();
        ASSERT_TRUE(window);
        // The title names the program file, so the window search and the process list would pick different
        // processes.
        ASSERT_TRUE(SetWindowTextA(window, name.c_str()));

        EXPECT_FALSE(shell::EndProcess(""));
        EXPECT_TRUE(StaysAlive(first) && StaysAlive(second) && StaysAlive(titled));

        EXPECT_TRUE(shell::EndProcess(name));
        EXPECT_TRUE(titled.EndsWithCodeZero());
        EXPECT_TRUE(StaysAlive(first) && StaysAlive(second));

        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        EXPECT_TRUE(shell::EndProcess(upper));
        Sleep(1000);
        EXPECT_NE(first.Alive(), second.Alive());

        EXPECT_TRUE(shell::EndProcess(name));
        EXPECT_TRUE(first.EndsWithCodeZero() && second.EndsWithCodeZero());
        EXPECT_FALSE(shell::EndProcess(name));
    }
    DeleteFileA(program.c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST(EndProcess, AWindowTitledLikeTheProgramCountsOnlyWhenItsOwnerRunsItAndTheEndIsAwaited) {
    const std::string folder = TempFolder();
    const std::string id = std::to_string(GetCurrentProcessId());
    const std::string name = "endproc-" + id + ".exe";
    const std::string program = folder + "\\" + name;
    // Another program, such as a file manager showing a folder of the product's name.
    const std::string viewerProgram = folder + "\\viewer-" + id + ".exe";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(StandInProgram().c_str(), program.c_str(), FALSE)) << StandInProgram();
    ASSERT_TRUE(CopyFileA(StandInProgram().c_str(), viewerProgram.c_str(), FALSE));
    {
        const Running viewer(viewerProgram);
        ASSERT_TRUE(viewer.Started());
        const HWND window = viewer.Window();
        ASSERT_TRUE(window);
        ASSERT_TRUE(SetWindowTextA(window, name.c_str()));

        EXPECT_FALSE(shell::EndProcess(name));
        EXPECT_TRUE(StaysAlive(viewer));

        const Running product(program);
        ASSERT_TRUE(product.Started() && product.Window());
        EXPECT_TRUE(shell::EndProcess(name));
        // Gone by the time the call returns: its files can be deleted at once.
        EXPECT_FALSE(product.Alive());
        EXPECT_TRUE(StaysAlive(viewer));
    }
    Sleep(500);
    DeleteFileA(program.c_str());
    DeleteFileA(viewerProgram.c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
