// The folder page's Next: takes the chosen folder, checks its drive, asks about a reinstall.
#pragma once

#include <span>
#include <string>
#include <string_view>

void CheckTargetFolder();

// Whether the path is absolute on one of the drives ("D:"): a letter of a listed drive, in either case,
// then ":" and "\".
bool IsFolderOnListedDrive(std::string_view path, std::span<const std::string> drives);
