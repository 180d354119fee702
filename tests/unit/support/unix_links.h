// A scratch folder on D: where a test makes Unix symbolic links, the form of link Wine can make (a link to a
// folder shows as a reparse point), and points them elsewhere while the program under test works below them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace linktest {

// The test environment maps D: to a Linux folder, named by WINE_DRIVE_D.
inline std::string UnixDriveD() {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("WINE_DRIVE_D", value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(value, length) : std::string();
}

inline bool Present(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs a Linux program to its end: Wine gives no handle to wait on, so the caller names a file that the
// command makes (or removes) and the wait is for that.
inline bool RunUnix(const std::string& program, const std::string& commandLine, const std::string& awaited,
                    bool present) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string command = commandLine;
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    for (int i = 0; i < 200; ++i) {
        if (Present(awaited) == present) return true;
        Sleep(50);
    }
    return false;
}

class LinkScratch : public ::testing::Test {
protected:
    void SetUp() override {
        unixRoot_ = UnixDriveD();
        if (unixRoot_.empty()) GTEST_SKIP() << "needs the test environment's D: drive";
        const std::string name = std::string("links-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                 std::to_string(GetCurrentProcessId());
        unixRoot_ += "/" + name;
        root_ = "D:\\" + name;
        ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    }
    void TearDown() override {
        if (!root_.empty()) (void)RunUnix("Z:\\bin\\rm", "rm -rf " + unixRoot_, root_, false);
    }

    std::string Path(const std::string& relative) const { return root_ + "\\" + relative; }
    void Folder(const std::string& relative) const { ASSERT_TRUE(CreateDirectoryA(Path(relative).c_str(), nullptr)); }
    void File(const std::string& relative, const std::string& bytes = "x") const {
        const HANDLE file = CreateFileA(Path(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << relative;
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    // A symbolic link at `relative` to `target`, a Unix path relative to the link's folder. Made through the
    // shell, so that the wait is for the command's end even where the link's name is already taken in another
    // case or the link leads nowhere.
    void Link(const std::string& relative, const std::string& target) const {
        Shell("ln -s '" + target + "' '" + UnixPath(relative) + "'");
    }
    // A second name at `relative` for the file at `target`, made as any user's program would make it.
    void HardLink(const std::string& relative, const std::string& target) const {
        ASSERT_TRUE(CreateHardLinkA(Path(relative).c_str(), Path(target).c_str(), nullptr)) << relative;
    }
    // Runs a shell command in the scratch folder's Unix side: what only Linux can make, such as a name that
    // holds a "\" or a link that leads nowhere. The command holds no double quote.
    void Shell(const std::string& command) const {
        const std::string marker = ".shell-done";
        ASSERT_TRUE(RunUnix("Z:\\bin\\sh", "sh -c \"cd " + unixRoot_ + " && " + command + " && : > " + marker + "\"",
                            Path(marker), true))
            << command;
        ASSERT_TRUE(DeleteFileA(Path(marker).c_str()));
    }
    // Points the link at `relative` to `target` instead, as one rename of a new link over it.
    void Retarget(const std::string& relative, const std::string& target) const {
        const std::string marker = relative + ".moved";
        ASSERT_TRUE(RunUnix("Z:\\bin\\sh",
                            "sh -c \"ln -s " + target + " " + UnixPath(relative) + ".new && mv -T " +
                                UnixPath(relative) + ".new " + UnixPath(relative) + " && : > " + UnixPath(marker) +
                                "\"",
                            Path(marker), true))
            << relative;
        ASSERT_TRUE(DeleteFileA(Path(marker).c_str()));
    }

private:
    std::string UnixPath(const std::string& relative) const {
        std::string path = unixRoot_ + "/" + relative;
        for (char& c : path)
            if (c == '\\') c = '/';
        return path;
    }

    std::string root_;
    std::string unixRoot_;
};

}  // namespace linktest
