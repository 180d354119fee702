#include "install/configure_product.h"

#include <string>
#include <string_view>

#include "install/ensure_folder_exists.h"
#include "install/product.h"
#include "platform/runtime/ini_write.h"
#include "platform/runtime/owned.h"
#include "platform/runtime/registry_write.h"
#include "platform/shell/shortcut.h"
#include "platform/shell/special_folder.h"

namespace {

// A value built around a file of the installation folder: prefix, the folder, the file, suffix.
struct InFolder {
    const char* prefix;
    const char* file;
    const char* suffix;
};

struct IniItem {
    const char* file;  // in the data folder
    const char* section;
    const char* key;
    const char* prefix;   // before the picture's path
    const char* picture;  // in the data folder's pictures
    const char* suffix;   // after it
};

// The prize lines keep the product's own field layout; line 1 alone carries a blank at each end.
constexpr IniItem kSettings[] = {
    {product::kConfigFile, "编辑框EX", "logo图标", "", "logo.png", ""},
    {product::kPrizeList, "奖项详情", "一等奖", " 一等奖||0||1||1||恭喜获得/nSUV一辆||", "SUV.png", " "},
    {product::kPrizeList, "奖项详情", "二等奖", "二等奖||0||3||2||恭喜获得/n苹果电脑一台||", "苹果.png", ""},
    {product::kPrizeList, "奖项详情", "三等奖", "三等奖||0||5||0||恭喜获得/n苹果手机一台||", "手机.png", ""},
    {product::kPrizeList, "奖项详情", "四等奖", "四等奖||0||5||/||恭喜获得/n蓝牙耳机一副||", "erji.png", ""},
    {product::kPrizeList, "奖项详情", "五等奖", "五等奖||0||5||/||恭喜获得/n精美水杯一个||", "水杯.png", ""},
};

struct RegistryItem {
    const char* name;  // the value's, under the product's uninstall key
    InFolder value;
    bool fixed;  // the prefix alone, without the folder
};

constexpr RegistryItem kUninstallValues[] = {
    {"DisplayName", {product::kDisplayName, "", ""}, true},
    {"UninstallString", {"\"", product::kUninstaller, "\""}, false},
    {"DisplayIcon", {"", product::kExecutable, ""}, false},
    {"DisplayVersion", {product::kVersion, "", ""}, true},
};

// The folder is joined as it stands, so a folder typed with a trailing "\" gives a doubled one.
std::string Built(const InFolder& value, const std::string& folder) {
    return value.prefix + folder + value.file + value.suffix;
}

// The link joined to `linkFolder` as it stands.
void Create(const product::Shortcut& shortcut, const std::string& linkFolder, const std::string& folder) {
    (void)CreateShortcut(linkFolder + shortcut.link, folder + shortcut.target, shortcut.description);
}

// Looked up afresh for each use, as the desktop's is: the menu's place may change while the steps run.
std::string MenuFolder() { return SpecialFolderPath(SpecialFolder::Programs) + product::kMenuFolder + "\\"; }

}  // namespace

std::vector<SettingWrite> ProductSettings(const std::string& folder) {
    const std::string data = folder + product::kDataFolder;
    std::vector<SettingWrite> writes;
    for (const IniItem& item : kSettings)
        writes.push_back({data + item.file, item.section, item.key,
                          item.prefix + data + product::kPictureFolder + item.picture + item.suffix});
    return writes;
}

bool WriteProductSettings(const held::Folder& installation, const std::string& folder) {
    // The data folder or a file in it may have been made a link since the extraction: both are reached from
    // the held installation folder, each as itself, and each file is changed in memory and written back
    // through its own handle, with no file of the profile functions' own.
    const held::Folder data = held::OpenFolder(installation, product::NameIn(product::kDataFolder), held::Create::Never);
    const std::vector<SettingWrite> writes = ProductSettings(folder);
    bool all = true;
    for (std::size_t first = 0, end = 0; first < writes.size(); first = end) {
        std::vector<IniItemWrite> items;
        for (end = first; end < writes.size() && writes[end].file == writes[first].file; ++end)
            items.push_back({writes[end].section, writes[end].key, writes[end].value});
        const OwnedFile file = held::OpenFile(data, product::NameIn(kSettings[first].file),
                                              {GENERIC_READ | GENERIC_WRITE, 0, held::Create::IfMissing});
        all = file && WriteIniItems(file.get(), items) && all;
    }
    return all;
}

void CreateProductShortcuts(const std::string& folder) {
    Create(product::kDesktopShortcut, SpecialFolderPath(SpecialFolder::Desktop), folder);
    (void)EnsureFolderExists(MenuFolder());
    for (const product::Shortcut& shortcut : product::kMenuShortcuts) Create(shortcut, MenuFolder(), folder);
}

void RegisterForUninstall(const std::string& folder) {
    for (const RegistryItem& item : kUninstallValues)
        (void)WriteRegistryItem(RegistryRoot::LocalMachine, std::string(product::kUninstallKey) + "\\" + item.name,
                                item.fixed ? std::string(item.value.prefix) : Built(item.value, folder));
}
