// Adapting the installed product to its folder: its INI files, its shortcuts and its uninstall entry.
// Only the INI files report: without them the product runs unconfigured. A shortcut or uninstall value that
// fails is left out and the installation goes on.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/held_folder.h"

// One INI write: the file, its section, the key and the value as handed to the profile functions.
struct SettingWrite {
    std::string file;
    std::string section;
    std::string key;
    std::string value;
};

// The writes of WriteProductSettings for the installation folder `folder`, in their order.
std::vector<SettingWrite> ProductSettings(const std::string& folder);

// Points the logo in config.ini and the five prize pictures in list.ini into `folder`, the text of the held
// `installation` folder; nothing is written through a link. Every write is tried; true when all of them were
// written.
bool WriteProductSettings(const held::Folder& installation, const std::string& folder);

// The desktop shortcut, then the Start-menu folder with the program and the uninstall shortcuts.
void CreateProductShortcuts(const std::string& folder);

// The four values of the product's entry in the system's list of installed programs.
void RegisterForUninstall(const std::string& folder);
