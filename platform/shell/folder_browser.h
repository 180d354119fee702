// The shell's modal folder browser.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

namespace shell {

// Lets the user choose a folder (or also a file) from the whole shell namespace, opening on the desktop,
// with `title` above the tree. The program's windows are disabled while the dialog is open. The result is
// the chosen item's file-system path, without a trailing "\" except for a drive root ("D:\"); empty when
// the dialog was cancelled or the item has no such path.
std::string BrowseForFolder(std::string_view title, std::span<const HWND> programWindows, bool includeFiles = false);

}  // namespace shell
