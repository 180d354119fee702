// Creating a folder with every missing parent; the install button and the Start-menu folder use it.
#pragma once

#include <string>
#include <string_view>

// Nonzero when every missing folder along `folder` was created, 0 when that failed.
int EnsureFolderExists(std::string_view folder);

// The path handed to the folder creation: `folder` with a "\" appended unless its last byte is one. The test
// is on the byte, so a double-byte character whose trail byte is 0x5C counts as a trailing "\".
std::string FolderCreationPath(std::string_view folder);
