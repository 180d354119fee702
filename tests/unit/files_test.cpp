#include "platform/runtime/files.h"

#include "install/configure_product.h"
#include "platform/runtime/links.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/support/unix_links.h"

namespace {

using linktest::Present;

// A folder of this test on D:, made empty at the start and removed at the end (links are not followed).
class FilesTest : public linktest::LinkScratch {
protected:
    void ReadOnlyFile(const std::string& relative) const {
        File(relative);
        SetFileAttributesA(Path(relative).c_str(), FILE_ATTRIBUTE_READONLY);
    }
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
