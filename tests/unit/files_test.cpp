#include "platform/runtime/files.h"

#include "install/configure_product.h"
#include "platform/runtime/links.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The test machines run Wine with D: on a Linux folder (WINE_DRIVE_D). A Unix symbolic link there is the
// form of link Wine can make; its FindFirstFileA entry carries FILE_ATTRIBUTE_REPARSE_POINT when it points
// to a folder.
std::string UnixDriveD() {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("WINE_DRIVE_D", value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(value, length) : std::string();
}

bool Present(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Starts a Linux program; Wine gives no handle to wait on, so callers wait for its effect.
bool StartUnix(const std::string& program, const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string command = commandLine;
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    return true;
}

bool WaitFor(const std::string& path, bool present) {
    for (int i = 0; i < 200; ++i) {
        if (Present(path) == present) return true;
        Sleep(50);
    }
    return false;
}

void WriteFile(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ::WriteFile(file, "x", 1, &written, nullptr);
    CloseHandle(file);
}

// A folder of this test on D:, made empty at the start and removed at the end (links are not followed).
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        unixRoot_ = UnixDriveD();
        if (unixRoot_.empty()) GTEST_SKIP() << "needs the test environment's D: drive";
        const std::string name = std::string("files-test-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                 std::to_string(GetCurrentProcessId());
        unixRoot_ += "/" + name;
        root_ = "D:\\" + name;
        ASSERT_TRUE(CreateDirectoryA(root_.c_str(), nullptr));
    }
    void TearDown() override {
        if (!root_.empty()) RemoveTree();
    }

    std::string Path(const std::string& relative) const { return root_ + "\\" + relative; }
    void Folder(const std::string& relative) const { ASSERT_TRUE(CreateDirectoryA(Path(relative).c_str(), nullptr)); }
    void File(const std::string& relative) const { WriteFile(Path(relative)); }
    void ReadOnlyFile(const std::string& relative) const {
        File(relative);
        SetFileAttributesA(Path(relative).c_str(), FILE_ATTRIBUTE_READONLY);
    }
    // A symbolic link at `relative` to `target`, a Unix path relative to the link's folder.
    void Link(const std::string& relative, const std::string& target) const {
        std::string unixRelative = relative;
        for (char& c : unixRelative)
            if (c == '\\') c = '/';
        ASSERT_TRUE(StartUnix("Z:\\bin\\ln", "ln -s " + target + " " + unixRoot_ + "/" + unixRelative));
        ASSERT_TRUE(WaitFor(Path(relative), true)) << relative;
    }

private:
    void RemoveTree() const {
        StartUnix("Z:\\bin\\rm", "rm -rf " + unixRoot_);
        WaitFor(root_, false);
    }

    std::string root_;
    std::string unixRoot_;
};

TEST_F(FilesTest, AFileOrAFolderExists) {
    Folder("drovanth");
    File("drovanth\\drovanth.exe");
    Folder("drovanth\\Tessalink.dll");
    EXPECT_TRUE(files::Exists(Path("drovanth\\drovanth.exe")));
    EXPECT_TRUE(files::Exists(Path("drovanth\\Tessalink.dll")));
    EXPECT_TRUE(files::Exists(Path("drovanth\\\\drovanth.exe")));  // a folder typed with its trailing "\"
    EXPECT_FALSE(files::Exists(Path("drovanth\\Uninstall.exe")));
    EXPECT_FALSE(files::Exists(Path("elsewhere\\drovanth.exe")));
}

TEST_F(FilesTest, DeleteFileLeavesAFolderOfThatNameAndAReadOnlyFile) {
    File("drovanth.exe");
    Folder("Tessalink.dll");
    ReadOnlyFile("Uninstall.exe");
    EXPECT_TRUE(files::Delete(Path("drovanth.exe")));
    EXPECT_FALSE(files::Delete(Path("Tessalink.dll")));
    EXPECT_FALSE(files::Delete(Path("Uninstall.exe")));
    EXPECT_FALSE(Present(Path("drovanth.exe")));
    EXPECT_TRUE(Present(Path("Tessalink.dll")));
    EXPECT_TRUE(Present(Path("Uninstall.exe")));
}

TEST_F(FilesTest, DeleteFolderRemovesAWholeTreeAfterLeadingBlanks) {
    Folder("kelvra");
    File("kelvra\\config.ini");
    Folder("kelvra\\images");
    File("kelvra\\images\\logo.png");
    Folder("kelvra\\themes");
    Folder("kelvra\\themes\\red");
    File("kelvra\\themes\\red\\back.png");
    EXPECT_TRUE(files::DeleteFolder("  " + Path("kelvra")));
    EXPECT_FALSE(Present(Path("kelvra")));
}

TEST_F(FilesTest, DeleteFolderLeavesDottedEntriesReadOnlyFilesAndTheFoldersHoldingThem) {
    Folder("kelvra");
    File("kelvra\\list.ini");
    File("kelvra\\.keep");
    Folder("kelvra\\.cache");
    File("kelvra\\.cache\\state");
    Folder("kelvra\\sounds");
    ReadOnlyFile("kelvra\\sounds\\draw.wav");
    File("kelvra\\sounds\\win.wav");
    Folder("kelvra\\images");
    File("kelvra\\images\\logo.png");

    EXPECT_FALSE(files::DeleteFolder(Path("kelvra")));

    EXPECT_TRUE(Present(Path("kelvra\\.keep")));
    EXPECT_TRUE(Present(Path("kelvra\\.cache\\state")));
    EXPECT_TRUE(Present(Path("kelvra\\sounds\\draw.wav")));
    EXPECT_FALSE(Present(Path("kelvra\\sounds\\win.wav")));
    EXPECT_FALSE(Present(Path("kelvra\\images")));
    EXPECT_FALSE(Present(Path("kelvra\\list.ini")));
}

TEST_F(FilesTest, DeleteFolderNeverFollowsALinkToAFolderOutside) {
    Folder("outside");
    File("outside\\keep.txt");
    Folder("outside\\sub");
    File("outside\\sub\\keep.txt");
    Folder("kelvra");
    File("kelvra\\list.ini");
    Link("kelvra\\elsewhere", "../outside");
    Folder("linked");
    Link("linked\\kelvra", "../outside");

    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(Path("kelvra\\elsewhere").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    ASSERT_TRUE(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);

    (void)files::DeleteFolder(Path("kelvra"));
    (void)files::DeleteFolder(Path("linked\\kelvra"));

    EXPECT_FALSE(Present(Path("kelvra\\list.ini")));
    EXPECT_TRUE(Present(Path("outside\\keep.txt")));
    EXPECT_TRUE(Present(Path("outside\\sub\\keep.txt")));
}

TEST_F(FilesTest, APathPassesThroughALinkOnlyWhereAPartBelowTheFolderIsOne) {
    Folder("outside");
    Folder("target");
    Folder("target\\kelvra");
    Link("target\\linked", "../outside");
    Link("linked-target", "outside");
    struct LinkCase {
        std::string folder, path;
        bool passes;
    };
    const LinkCase cases[] = {
        {Path("target"), Path("target\\kelvra\\list.ini"), false},
        {Path("target"), Path("target\\missing\\list.ini"), false},
        {Path("target"), Path("target\\linked"), true},
        {Path("target"), Path("target\\linked\\list.ini"), true},
        {Path("target") + "\\", Path("target") + "\\\\linked\\images\\", true},
        // The folder itself is the user's choice; only what lies below it is checked.
        {Path("linked-target"), Path("linked-target\\kelvra"), false},
    };
    for (const LinkCase& c : cases) EXPECT_EQ(files::PassesThroughLink(c.folder, c.path), c.passes) << c.path;
}

TEST_F(FilesTest, ProductSettingsAreNotWrittenThroughALinkedDataFolder) {
    Folder("outside");
    Folder("drovanth");
    Link("drovanth\\kelvra", "../outside");
    WriteProductSettings(Path("drovanth"));
    EXPECT_FALSE(Present(Path("outside\\config.ini")));
    EXPECT_FALSE(Present(Path("outside\\list.ini")));
}

}  // namespace
