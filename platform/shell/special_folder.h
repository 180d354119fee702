// The shell pack's special folders of the current user.
#pragma once

#include <string>

// The shell pack's codes for the folders the program asks for.
enum class SpecialFolder : int { Desktop = 3, Programs = 6 };

// The folder's path ending in "\" (appended when missing), without creating the folder; an empty text when
// the folder cannot be resolved.
std::string SpecialFolderPath(SpecialFolder folder);
