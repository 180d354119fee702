#include "platform/runtime/files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "install/configure_product.h"
#include "platform/runtime/held_folder.h"
#include "platform/runtime/owned.h"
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

std::string Content(const std::string& path) {
    const OwnedFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes(4096, '\0');
    DWORD got = 0;
    if (!file || !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) return {};
    bytes.resize(got);
    return bytes;
}

const std::string kOutsideIni = "[other]\r\nkey=outside\r\n";

std::string Setting(const std::string& file, const char* section, const char* key) {
    char value[512] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    return value;
}

// The settings tell whether every value reached its file: a value left out leaves the product unconfigured.
// Each write is tried whatever the others gave.
TEST_F(FilesTest, ProductSettingsTellWhetherEveryValueWasWritten) {
    struct SettingsCase {
        const char* folder;
        // Makes the folder; what it returns is held open during the writes.
        std::function<OwnedFile(const std::string& folder)> prepare;
        bool written;
    };
    const auto extracted = [this](const std::string& folder) {
        Folder(folder);
        Folder(folder + "\\kelvra");
        File(folder + "\\kelvra\\config.ini");
        File(folder + "\\kelvra\\list.ini");
    };
    const SettingsCase cases[] = {
        {"as-extracted", [&](const std::string& f) { extracted(f); return OwnedFile(); }, true},
        // Another program holds it open for reading and lets no one write.
        {"config-held",
         [&](const std::string& f) {
             extracted(f);
             return OwnedFile(CreateFileA(Path(f + "\\kelvra\\config.ini").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
         },
         false},
        {"no-data-folder", [&](const std::string& f) { Folder(f); return OwnedFile(); }, false},
        // config.ini made a link to a file elsewhere, which Wine shows as a plain file.
        {"config-linked",
         [&](const std::string& f) {
             Folder("outside-file");
             File("outside-file\\config.ini", kOutsideIni);
             extracted(f);
             (void)DeleteFileA(Path(f + "\\kelvra\\config.ini").c_str());
             Link(f + "\\kelvra\\config.ini", "../../outside-file/config.ini");
             return OwnedFile();
         },
         false},
        // The data folder made a link since the extraction: the values would land elsewhere.
        {"data-linked",
         [&](const std::string& f) {
             Folder("outside");
             Folder(f);
             Link(f + "\\kelvra", "../outside");
             return OwnedFile();
         },
         false},
    };
    for (const SettingsCase& c : cases) {
        const OwnedFile held = c.prepare(c.folder);
        const std::string data = Path(c.folder) + "\\kelvra";
        EXPECT_EQ(WriteProductSettings(held::Hold(Path(c.folder)), Path(c.folder)), c.written) << c.folder;
        EXPECT_EQ(Setting(data + "\\config.ini", "编辑框EX", "logo图标") == data + "\\images\\logo.png", c.written)
            << c.folder;
    }
    // The prize lines went in while config.ini was held.
    EXPECT_EQ(Setting(Path("config-held\\kelvra\\list.ini"), "奖项详情", "二等奖"),
              "二等奖||0||3||2||恭喜获得/n苹果电脑一台||" + Path("config-held\\kelvra\\images\\苹果.png"));
    EXPECT_FALSE(Present(Path("outside\\config.ini")));
    EXPECT_EQ(Content(Path("outside-file\\config.ini")), kOutsideIni);
    EXPECT_FALSE(Present(Path("outside\\list.ini")));
    // The file beside the linked one is a file of the folder itself, and is written.
    char value[MAX_PATH] = {};
    GetPrivateProfileStringA("奖项详情", "二等奖", "", value, MAX_PATH, Path("config-linked\\kelvra\\list.ini").c_str());
    EXPECT_EQ(std::string(value), "二等奖||0||3||2||恭喜获得/n苹果电脑一台||" + Path("config-linked") + "\\kelvra\\images\\苹果.png");
}

}  // namespace
