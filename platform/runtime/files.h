// File and folder operations of the runtime on GBK paths, taken as they stand (ANSI functions).
#pragma once

#include <string>

namespace files {

// True when a directory search for the path finds an entry: a folder of that name counts as well as a file.
bool Exists(const std::string& path);

// Empties the folder and removes it; the result is whether the folder itself was removed. Leading blanks
// are ignored; an empty path or a drive root is refused. Entries whose name begins with a dot are left,
// attributes are not changed (read-only files stay), and a folder that still holds an entry stays.
// A link or other reparse point is never followed: it is removed as a link, and what it points to is not
// touched, since the folder may be writable by other users while this process runs elevated.
bool DeleteFolder(const std::string& path);

// One file, as it stands: no attribute change, no retry.
bool Delete(const std::string& path);

}  // namespace files
