// The folder page's Next: takes the chosen folder, asks about a reinstall, checks the drive.
#pragma once

#include <span>
#include <string>
#include <string_view>

void CheckTargetFolder();

// Whether the text before the path's first ":" (the whole path when it holds none) is, in either case, the
// letter of one of the drives ("D:").
bool NamesListedDrive(std::string_view path, std::span<const std::string> drives);
