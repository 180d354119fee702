// The path the system gives for an open file or folder: where it really is, every link on the way followed.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The full path of the open `item` as the system resolves it (normalized, with its drive letter), in the
// system's own form, "\\?\" and all; empty when it cannot be read.
std::wstring FinalPathOf(HANDLE item);

// `path` as it reads without the system's long-path prefix: "\\?\D:\x" as "D:\x", "\\?\UNC\server\share" as
// "\\server\share"; any other path as it is.
std::wstring WithoutLongPathPrefix(std::wstring_view path);
