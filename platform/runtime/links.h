// Whether a path below a folder passes through a link. The program runs elevated and the folder it writes
// into may have been prepared by another user, so nothing is written through a link that leads elsewhere.
#pragma once

#include <string_view>

namespace files {

// True when a part of `path` below `folder` (which `path` begins with) exists and is a symbolic link, a
// junction or any other reparse point. Parts are checked from the folder down; the first part that does not
// exist ends the check, as nothing can exist below it. The folder itself is not checked. A GBK path that is
// not a complete code page 936 text counts as passing through a link.
bool PassesThroughLink(std::string_view folder, std::string_view path);
bool PassesThroughLink(std::wstring_view folder, std::wstring_view path);

}  // namespace files
