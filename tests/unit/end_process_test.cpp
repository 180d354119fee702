#include "platform/shell/end_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/text.h"

namespace {

// The stand-in product program beside the test programs' folder, copied into folders of this test alone, so
// that no other test's programs are ended.
std::string StandInProgram() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string_view tests = text::SplitAtLastBackslash(std::string_view(path, length)).folder;
    return std::string(text::SplitAtLastBackslash(tests).folder) + "\\product\\drovanth.exe";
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

// The product installed in one folder, and a program of the same name in another, both copies of the
// stand-in under this test's own folder.
struct TwoCopies {
    std::string root = TempFolder();
    std::string chosen = root + "\\Chosen Folder";
    std::string elsewhere = root + "\\elsewhere";
    std::string product = chosen + "\\drovanth.exe";
    std::string other = elsewhere + "\\drovanth.exe";

    bool Made() const {
        return CreateDirectoryA(root.c_str(), nullptr) && CreateDirectoryA(chosen.c_str(), nullptr) &&
               CreateDirectoryA(elsewhere.c_str(), nullptr) &&
               CopyFileA(StandInProgram().c_str(), product.c_str(), FALSE) &&
               CopyFileA(StandInProgram().c_str(), other.c_str(), FALSE);
    }
    ~TwoCopies() {
        Sleep(300);
        DeleteFileA(product.c_str());
        DeleteFileA(other.c_str());
        RemoveDirectoryA(chosen.c_str());
        RemoveDirectoryA(elsewhere.c_str());
        RemoveDirectoryA(root.c_str());
    }
};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return s;
}

std::string ShortForm(const std::string& path) {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetShortPathNameA(path.c_str(), buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : path;
}

// Every name of the chosen folder's program ends every run of it, and only those: a program of that name
// started from elsewhere before and after them runs on. They are gone when the call returns, so the
// program's file can be deleted at once.
TEST(EndProcess, EndsEveryRunOfTheProgramInTheChosenFolderAndNoOther) {
    const TwoCopies copies;
    ASSERT_TRUE(copies.Made());
    struct NameCase {
        const char* what;
        std::string program;
    };
    const NameCase cases[] = {
        {"as joined", copies.chosen + "\\drovanth.exe"},
        {"in another case", Upper(copies.chosen) + "\\DROVANTH.EXE"},
        {"with a doubled separator", copies.chosen + "\\\\drovanth.exe"},
        {"through a dot folder", copies.root + "\\.\\Chosen Folder\\..\\Chosen Folder\\drovanth.exe"},
        {"in short names", ShortForm(copies.product)},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what + (": " + c.program));
        ASSERT_TRUE(CopyFileA(StandInProgram().c_str(), copies.product.c_str(), FALSE));
        const Running before(copies.other);
        ASSERT_TRUE(before.Started() && before.Window());
        const Running first(copies.product);
        const Running second(copies.product);
        ASSERT_TRUE(first.Started() && first.Window() && second.Started() && second.Window());
        const Running after(copies.other);
        ASSERT_TRUE(after.Started() && after.Window());

        EXPECT_TRUE(shell::EndProcessesRunning(text::WidenPath(c.program)));
        EXPECT_FALSE(first.Alive());
        EXPECT_FALSE(second.Alive());
        EXPECT_TRUE(first.EndsWithCodeZero() && second.EndsWithCodeZero());
        EXPECT_TRUE(DeleteFileA(copies.product.c_str())) << GetLastError();
        EXPECT_TRUE(StaysAlive(before) && StaysAlive(after));
    }
}

TEST(EndProcess, NoProgramOrOneThatNothingRunsEndsNothing) {
    const TwoCopies copies;
    ASSERT_TRUE(copies.Made());
    const Running other(copies.other);
    ASSERT_TRUE(other.Started() && other.Window());
    for (const std::string& program : {std::string(), copies.product, copies.chosen, copies.elsewhere}) {
        EXPECT_TRUE(shell::EndProcessesRunning(text::WidenPath(program))) << program;
        EXPECT_TRUE(StaysAlive(other)) << program;
    }
}

}  // namespace
