// The product's settings: the values the installation hands to the profile functions, and whether they all
// reached their files below the held folder. Wine's profile functions drop blanks at the ends of a value, so
// only in the values handed over can the blanks of the first prize line be seen.
#include "install/configure_product.h"

#include <windows.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install/product.h"
#include "platform/runtime/held_folder.h"
#include "platform/runtime/ini_write.h"
#include "platform/runtime/owned.h"
#include "tests/unit/support/remove_tree.h"
#include "tests/unit/support/system_profile.h"
#include "tests/unit/support/unix_links.h"

namespace {

using linktest::Present;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The product's data folder as the build packs it, on Wine's Z: drive.
std::string PackedDataFolder() {
    std::string path = "Z:" PAYLOAD_TREE;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path + product::kDataFolder;
}

TEST(ProductSettings, BuildsTheStatedValuesAroundAFolderAsTyped) {
    // The folder as typed ends in "\": the join doubles it.
    const std::string data = std::string("D:\\") + product::kDataFolder;
    const std::string config = data + product::kConfigFile;
    const std::string list = data + product::kPrizeList;
    const std::vector<SettingWrite> expected = {
        {config, "编辑框EX", "logo图标", "D:\\\\kelvra\\images\\logo.png"},
        {list, "奖项详情", "一等奖",
         " 一等奖||0||1||1||恭喜获得/nSUV一辆||D:\\\\kelvra\\images\\SUV.png "},
        {list, "奖项详情", "二等奖",
         "二等奖||0||3||2||恭喜获得/n苹果电脑一台||D:\\\\kelvra\\images\\苹果.png"},
        {list, "奖项详情", "三等奖",
         "三等奖||0||5||0||恭喜获得/n苹果手机一台||D:\\\\kelvra\\images\\手机.png"},
        {list, "奖项详情", "四等奖",
         "四等奖||0||5||/||恭喜获得/n蓝牙耳机一副||D:\\\\kelvra\\images\\erji.png"},
        {list, "奖项详情", "五等奖",
         "五等奖||0||5||/||恭喜获得/n精美水杯一个||D:\\\\kelvra\\images\\水杯.png"},
    };
    const std::vector<SettingWrite> built = ProductSettings("D:\\");
    ASSERT_EQ(built.size(), expected.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i].file, expected[i].file) << i;
        EXPECT_EQ(built[i].section, expected[i].section) << i;
        EXPECT_EQ(built[i].key, expected[i].key) << i;
        EXPECT_EQ(built[i].value, expected[i].value) << i;
    }
}

// The product's own two INI files as packed, with the installation's writes for a folder with a blank in its
// name and for a drive's root: what goes through the file's handle is what the system's profile writer makes
// of the same file.
TEST(ProductSettings, WritesTheProductsFilesAsTheSystemsProfileWriterWould) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string scratch = std::string(temp) + "product_settings-" + std::to_string(GetCurrentProcessId());
    RemoveTree(scratch);
    ASSERT_TRUE(CreateDirectoryA(scratch.c_str(), nullptr));
    int number = 0;
    for (const std::string folder : {"D:\\Program Files\\drovanth", "D:\\"}) {
        const std::vector<SettingWrite> settings = ProductSettings(folder);
        for (const std::string name : {product::kConfigFile, product::kPrizeList}) {
            const std::string start = ReadAll(PackedDataFolder() + name);
            ASSERT_FALSE(start.empty()) << name;
            std::vector<IniItemWrite> writes;
            for (const SettingWrite& setting : settings)
                if (setting.file.ends_with(name)) writes.push_back({setting.section, setting.key, setting.value});
            ASSERT_FALSE(writes.empty()) << name;

            const std::string ours = scratch + "\\ours" + std::to_string(number) + ".ini";
            std::ofstream(ours, std::ios::binary) << start;
            {
                const OwnedFile file(
                    CreateFileA(ours.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
                ASSERT_TRUE(file);
                EXPECT_TRUE(WriteIniItems(file.get(), writes)) << folder << name;
            }
            const std::string system =
                SystemProfileWrites(scratch + "\\system" + std::to_string(number++) + ".ini", start, writes);
            EXPECT_EQ(Escaped(ReadAll(ours)), Escaped(system)) << folder << name;
        }
    }
    RemoveTree(scratch);
}

// A folder of this test on D:, made empty at the start and removed at the end (links are not followed).
using ProductSettingsWrite = linktest::LinkScratch;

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
TEST_F(ProductSettingsWrite, TellWhetherEveryValueWasWritten) {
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
