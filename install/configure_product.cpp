#include "install/configure_product.h"

#include <string>
#include <string_view>

#include "app/globals.h"
#include "install/ensure_folder_exists.h"
#include "platform/runtime/ini_write.h"
#include "platform/runtime/registry_write.h"
#include "platform/shell/shortcut.h"
#include "platform/shell/special_folder.h"

namespace {

// A value built around the installation folder: prefix, InstallDir, suffix.
struct InFolder {
    const char* prefix;
    const char* suffix;
};

struct IniItem {
    const char* file;  // under InstallDir
    const char* section;
    const char* key;
    InFolder value;
};

// The prize lines keep the product's own field layout; line 1 alone carries a blank at each end.
constexpr IniItem kSettings[] = {
    {"\\kelvra\\config.ini", "编辑框EX", "logo图标", {"", "\\kelvra\\images\\logo.png"}},
    {"\\kelvra\\list.ini", "奖项详情", "一等奖", {" 一等奖||0||1||1||恭喜获得/nSUV一辆||", "\\kelvra\\images\\SUV.png "}},
    {"\\kelvra\\list.ini", "奖项详情", "二等奖", {"二等奖||0||3||2||恭喜获得/n苹果电脑一台||", "\\kelvra\\images\\苹果.png"}},
    {"\\kelvra\\list.ini", "奖项详情", "三等奖", {"三等奖||0||5||0||恭喜获得/n苹果手机一台||", "\\kelvra\\images\\手机.png"}},
    {"\\kelvra\\list.ini", "奖项详情", "四等奖", {"四等奖||0||5||/||恭喜获得/n蓝牙耳机一副||", "\\kelvra\\images\\erji.png"}},
    {"\\kelvra\\list.ini", "奖项详情", "五等奖", {"五等奖||0||5||/||恭喜获得/n精美水杯一个||", "\\kelvra\\images\\水杯.png"}},
};

constexpr char kMenuFolder[] = "青橡喜鹊敲钟\\";

struct Shortcut {
    SpecialFolder folder;
    const char* link;  // joined to the special folder as it stands
    const char* target;  // under InstallDir
    const char* description;
};

constexpr Shortcut kDesktopShortcut{SpecialFolder::Desktop, "\\喜鹊敲钟.lnk", "\\drovanth.exe",
                                    "青橡喜鹊敲钟，商场门店与活动现场轻松上手的抽奖好帮手。"};
constexpr Shortcut kMenuShortcuts[] = {
    {SpecialFolder::Programs, "青橡喜鹊敲钟\\青橡喜鹊敲钟", "\\drovanth.exe", "青橡喜鹊敲钟"},
    {SpecialFolder::Programs, "青橡喜鹊敲钟\\卸载喜鹊敲钟", "\\Uninstall.exe", "卸载喜鹊敲钟"},
};

struct RegistryItem {
    const char* path;  // the key, "\" and the value's name
    InFolder value;
    bool fixed;  // the prefix alone, without InstallDir
};

constexpr RegistryItem kUninstallValues[] = {
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\drovanth\\DisplayName", {"青橡喜鹊敲钟", ""}, true},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\drovanth\\UninstallString",
     {"\"", "\\Uninstall.exe\""}, false},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\drovanth\\DisplayIcon", {"", "\\drovanth.exe"}, false},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\drovanth\\DisplayVersion", {"v1.0", ""}, true},
};

// InstallDir is read afresh for every value and joined as it stands, so a folder typed with a trailing "\"
// gives a doubled one.
std::string Folder() { return InstallDir.value_or(std::string()); }

std::string Built(const InFolder& value) { return value.prefix + Folder() + value.suffix; }

void Create(const Shortcut& shortcut) {
    (void)CreateShortcut(SpecialFolderPath(shortcut.folder) + shortcut.link, Folder() + shortcut.target,
                         shortcut.description);
}

}  // namespace

std::vector<SettingWrite> ProductSettings() {
    std::vector<SettingWrite> writes;
    for (const IniItem& item : kSettings)
        writes.push_back({Folder() + item.file, item.section, item.key, Built(item.value)});
    return writes;
}

void WriteProductSettings() {
    for (const SettingWrite& write : ProductSettings())
        (void)WriteIniItem(write.file, write.section, write.key, write.value);
}

void CreateProductShortcuts() {
    Create(kDesktopShortcut);
    (void)EnsureFolderExists(SpecialFolderPath(SpecialFolder::Programs) + kMenuFolder);
    for (const Shortcut& shortcut : kMenuShortcuts) Create(shortcut);
}

void RegisterForUninstall() {
    for (const RegistryItem& item : kUninstallValues)
        (void)WriteRegistryItem(RegistryRoot::LocalMachine, item.path,
                                item.fixed ? std::string(item.value.prefix) : Built(item.value));
}
