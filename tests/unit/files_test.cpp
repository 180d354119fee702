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
