// The product this program installs: its files as they lie in the installation folder and its entry in the
// system's list of installed programs. Paths in the folder start with "\" and are joined to the folder as
// it was typed.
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
// The pictures the product's settings point at, in the data folder.
inline constexpr char kPictureFolder[] = "\\images\\";

inline constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\drovanth";
inline constexpr char kDisplayName[] = "青橡喜鹊敲钟";
inline constexpr char kVersion[] = "v1.0";

}  // namespace product
