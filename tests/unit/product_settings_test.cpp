// The values the installation hands to the profile functions. Wine's profile functions drop blanks at the
// ends of a value, so only here can the blanks of the first prize line be seen.
#include "install/configure_product.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install/product.h"
#include "platform/runtime/ini_write.h"
#include "platform/runtime/owned.h"
#include "tests/unit/support/remove_tree.h"
#include "tests/unit/support/system_profile.h"

namespace {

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
    const std::vector<SettingWrite> expected = {
        {"D:\\\\kelvra\\config.ini", "编辑框EX", "logo图标", "D:\\\\kelvra\\images\\logo.png"},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "一等奖",
         " 一等奖||0||1||1||恭喜获得/nSUV一辆||D:\\\\kelvra\\images\\SUV.png "},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "二等奖",
         "二等奖||0||3||2||恭喜获得/n苹果电脑一台||D:\\\\kelvra\\images\\苹果.png"},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "三等奖",
         "三等奖||0||5||0||恭喜获得/n苹果手机一台||D:\\\\kelvra\\images\\手机.png"},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "四等奖",
         "四等奖||0||5||/||恭喜获得/n蓝牙耳机一副||D:\\\\kelvra\\images\\erji.png"},
        {"D:\\\\kelvra\\list.ini", "奖项详情", "五等奖",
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
        for (const std::string name : {"\\config.ini", "\\list.ini"}) {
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

}  // namespace
