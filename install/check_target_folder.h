// The folder page's Next: checks the chosen folder's drive, asks about a reinstall.
#pragma once

#include <span>
#include <string>
#include <string_view>

// Judges `folder`, the folder as the user typed or browsed it; true when the installation page may open.
bool CheckTargetFolder(const std::string& folder);

// Whether the path is absolute on one of the drives ("D:"): a letter of a listed drive, in either case,
// then ":" and "\".
bool IsFolderOnListedDrive(std::string_view path, std::span<const std::string> drives);
