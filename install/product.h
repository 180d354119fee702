// The product this program installs: its files as they lie in the installation folder, its settings files, its
// shortcuts and its entry in the system's list of installed programs. Paths in the folder start with "\" and
// are joined to the folder as it was typed.
#pragma once

#include <string>

#include "platform/runtime/text.h"

namespace product {

// A path in the folder as the one name below it that the held-folder functions take: without its "\".
inline std::wstring NameIn(const char* pathInFolder) { return text::Widen(pathInFolder + 1); }

inline constexpr char kExecutable[] = "\\drovanth.exe";
inline constexpr char kLibrary[] = "\\Tessalink.dll";
inline constexpr char kUninstaller[] = "\\Uninstall.exe";
inline constexpr char kDataFolder[] = "\\kelvra";
// The settings files the installation points into the folder, in the data folder: the logo in the first, the
// prize lines in the second.
inline constexpr char kConfigFile[] = "\\config.ini";
inline constexpr char kPrizeList[] = "\\list.ini";
// The pictures the product's settings point at, in the data folder.
inline constexpr char kPictureFolder[] = "\\images\\";

// What a reinstall removes of the old product before the extraction, in this order, each as itself: a folder
// with everything in it, a file alone. The uninstaller is not among them: the extraction overwrites it.
enum class Kind { File, Folder };
struct OldItem {
    const char* path;  // in the folder
    Kind kind;
};
inline constexpr OldItem kRemovedOnReinstall[] = {
    {kDataFolder, Kind::Folder},
    {kLibrary, Kind::File},
    {kExecutable, Kind::File},
};

// A shortcut: its file (".lnk" is added to a name without one), the file of the folder it starts, its
// description.
struct Shortcut {
    const char* link;
    const char* target;
    const char* description;
};
// Joined to the desktop's path as it stands, which ends in "\": the link's own "\" doubles it.
inline constexpr Shortcut kDesktopShortcut{"\\喜鹊敲钟.lnk", kExecutable,
                                           "青橡喜鹊敲钟，商场门店与活动现场轻松上手的抽奖好帮手。"};
// The product's folder in the Start menu's programs, and the shortcuts in it.
inline constexpr char kMenuFolder[] = "青橡喜鹊敲钟";
inline constexpr Shortcut kMenuShortcuts[] = {
    {"青橡喜鹊敲钟", kExecutable, "青橡喜鹊敲钟"},
    {"卸载喜鹊敲钟", kUninstaller, "卸载喜鹊敲钟"},
};

inline constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\drovanth";
inline constexpr char kDisplayName[] = "青橡喜鹊敲钟";
inline constexpr char kVersion[] = "v1.0";

}  // namespace product
