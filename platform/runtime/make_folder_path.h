// dbghelp.dll's MakeSureDirectoryPathExists, called through its declaration (bound at the first call).
#pragma once

#include <string_view>

// Creates every missing folder along `path`, from the root down; the part after the last "\" is not a
// folder, so a path ending in "\" has its last component created too. Nonzero on success, 0 on failure.
int MakeSureFolderPathExists(std::string_view path);
